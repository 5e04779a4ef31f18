/*
 * Builds the transfer record window from the Transfer entry of locMdSetup.
 */
#include "records/ui/spdblocform.h"

#include "records/ui/recordwindowsetups.h"

namespace xmpos {

TspdbLocForm::TspdbLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::Transfer), parent)
{
}

} // namespace xmpos
