/*
 * A line-entry window fixed to the transfer document kind.
 */
#include "stock/ui/spdbform.h"

namespace xmpos {

TSpdbForm::TSpdbForm(AppWindows& app, QWidget* parent) : TLineEntryForm(app, DocKind::Transfer, parent)
{
    setObjectName("TSpdbForm");
}

} // namespace xmpos
