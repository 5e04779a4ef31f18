/*
 * Builds the write-off record window from the WriteOff entry of locMdSetup.
 */
#include "records/ui/spbflocform.h"

#include "records/ui/recordwindowsetups.h"

namespace xmpos {

TspbfLocForm::TspbfLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::WriteOff), parent)
{
}

} // namespace xmpos
