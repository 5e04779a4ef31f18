/*
 * Builds the purchase-return record window from its setup entry and returns the Tjthkform from
 * app() as its repayment window.
 */
#include "records/ui/rkthlocform.h"

#include "records/ui/jthkform.h"
#include "records/ui/recordwindowsetups.h"

namespace xmpos {

TrkthlocForm::TrkthlocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::PurchaseReturn), parent)
{
}
Thkform* TrkthlocForm::repaymentWindow() { return &app().get<Tjthkform>(); }

} // namespace xmpos
