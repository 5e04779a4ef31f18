#pragma once
// The print-style windows of the product window: each shows its printout
// rendered with sample data.

#include "widgets/samplewindow.h"

namespace xmpos {

#define XMPOS_SAMPLE_FORM(Name)                                                                                    \
    class Name : public SampleWindow {                                                                             \
    public:                                                                                                        \
        explicit Name(AppWindows& app, QWidget* parent = nullptr);                                                 \
    };

XMPOS_SAMPLE_FORM(Twtmdyform)  // 无会员条码打印--样式
XMPOS_SAMPLE_FORM(TtmszForm)   // 商品条码打印设置-样式
XMPOS_SAMPLE_FORM(TdyhytmForm) // 打印条码（含会员价）---样式
XMPOS_SAMPLE_FORM(ThytmszForm) // 条码打印设置(含会员价)--样式
XMPOS_SAMPLE_FORM(TbqdyForm)   // 标签打印--样式
XMPOS_SAMPLE_FORM(TbqszForm)   // 标签打印设置--样式
XMPOS_SAMPLE_FORM(TspsjbForm)  // 商品售价表--样式

#undef XMPOS_SAMPLE_FORM

} // namespace xmpos
