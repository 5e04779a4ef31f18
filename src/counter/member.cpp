#include "counter/member.h"

#include "store/store.h"

namespace xmpos {

std::optional<QString> findMemberName(Store& store, const QString& cardOrPhone)
{
    const QList<QVariantMap> rows = store.rows("select 会员卡号, 姓名 from member where (会员卡号 = :kh) or (电话 = :dh)",
                                               {{"kh", cardOrPhone}, {"dh", cardOrPhone}});
    if (rows.size() != 1)
        return std::nullopt;
    return rows.first().value("姓名").toString();
}

} // namespace xmpos
