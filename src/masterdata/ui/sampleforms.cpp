#include "masterdata/ui/sampleforms.h"

namespace xmpos {
namespace {

// The barcode sheet without member prices: the layout's member-price line left empty.
print::Report sheetWithoutMemberPrice()
{
    print::Report r = print::Report::builtIn("tmdy.fr3");
    r.setText("hyj", "");
    return r;
}

} // namespace

Twtmdyform::Twtmdyform(AppWindows& app, QWidget* parent) : SampleWindow(app, "无会员条码打印--样式", parent)
{
    setSample(sheetWithoutMemberPrice());
}

TtmszForm::TtmszForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "商品条码打印设置-样式", parent)
{
    setSample(sheetWithoutMemberPrice());
}

TdyhytmForm::TdyhytmForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "打印条码（含会员价）---样式", parent)
{
    setSampleLayout("tmdy.fr3");
}

ThytmszForm::ThytmszForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "条码打印设置(含会员价)--样式", parent)
{
    setSampleLayout("tmdy.fr3");
}

TbqdyForm::TbqdyForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "标签打印--样式", parent)
{
    setSampleLayout("spbq.fr3");
}

TbqszForm::TbqszForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "标签打印设置--样式", parent)
{
    setSampleLayout("spbq.fr3");
}

// The price table shares the tag layout: name, code, unit and prices.
TspsjbForm::TspsjbForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "商品售价表--样式", parent)
{
    setSampleLayout("spbq.fr3");
}

} // namespace xmpos
