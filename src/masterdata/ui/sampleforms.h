#pragma once
// The windows that show what a printout of the product window looks like:
// maximised, one picture of the print style, and a close button.

#include "widgets/poswindow.h"

class QLabel;
class QPushButton;

namespace xmpos {

class TSampleForm : public PosWindow {
    Q_OBJECT
public:
    TSampleForm(AppWindows& app, const QString& caption, const QString& style, QWidget* parent);

    QLabel* picture;
    QPushButton* closeButton; // 关闭(&X)
};

#define XMPOS_SAMPLE_FORM(Name)                                                                                    \
    class Name : public TSampleForm {                                                                              \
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
