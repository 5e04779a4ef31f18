#include "counter/member.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/textfold.h"

namespace xmpos {

std::optional<QString> findMemberName(Store& store, const QString& typed)
{
    // A card read in full-width mode is the same card.
    const QString cardOrPhone = foldFullWidth(typed);
    const QList<QVariantMap> rows = store.rows(
        QString("select 会员卡号, 姓名 from %1 where (会员卡号 = :kh) or (电话 = :dh)").arg(schema::kMembers),
        {{"kh", cardOrPhone}, {"dh", cardOrPhone}});
    if (rows.size() != 1)
        return std::nullopt;
    return rows.first().value("姓名").toString();
}

} // namespace xmpos
