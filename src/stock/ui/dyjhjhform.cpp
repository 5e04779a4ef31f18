/*
 * A sample window for the purchase plan table's print style, on the jhjh.fr3 layout.
 */
#include "stock/ui/dyjhjhform.h"

namespace xmpos {

TdyjhjhForm::TdyjhjhForm(AppWindows& app, QWidget* parent) : SampleWindow(app, "打印采购计划表--样式", parent)
{
    setObjectName("TdyjhjhForm");
    setSampleLayout("jhjh.fr3");
}

} // namespace xmpos
