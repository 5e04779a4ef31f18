/*
 * Declares the transfer record window, which adds nothing beyond its constructor.
 */
#pragma once

#include "records/ui/locmdform.h"

namespace xmpos {

// 商品调拨记录查询
class TspdbLocForm : public TLocMdForm {
    Q_OBJECT
public:
    explicit TspdbLocForm(AppWindows& app, QWidget* parent = nullptr);
};

} // namespace xmpos
