/*
 * A line-entry window fixed to the write-off document kind.
 */
#include "stock/ui/spbfform.h"

namespace xmpos {

TspbfForm::TspbfForm(AppWindows& app, QWidget* parent) : TLineEntryForm(app, DocKind::WriteOff, parent)
{
    setObjectName("TspbfForm");
}

} // namespace xmpos
