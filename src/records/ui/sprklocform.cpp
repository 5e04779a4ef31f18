/*
 * Builds the purchase record window from its setup entry and returns the TrkhkForm from app() as
 * its repayment window.
 */
#include "records/ui/sprklocform.h"

#include "records/ui/recordwindowsetups.h"
#include "records/ui/rkhkform.h"

namespace xmpos {

TsprklocForm::TsprklocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::Purchase), parent)
{
}
Thkform* TsprklocForm::repaymentWindow() { return &app().get<TrkhkForm>(); }

} // namespace xmpos
