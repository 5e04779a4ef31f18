/*
 * Declares the write-off record window, which adds nothing beyond its constructor.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

// 商品报废记录查询
class TspbfLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TspbfLocForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
