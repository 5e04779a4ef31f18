/*
 * Builds the sales record window from the Sale setup entry and returns the TxshkForm from app() as
 * its repayment window.
 */
#include "records/ui/spxslocform.h"

#include "records/ui/recordwindowsetups.h"
#include "records/ui/xshkform.h"

namespace xmpos {

TspxslocForm::TspxslocForm(AppWindows& app, QWidget* parent) : TLocMdForm(app, locMdSetup(DocKind::Sale), parent) {}
Thkform* TspxslocForm::repaymentWindow() { return &app().get<TxshkForm>(); }

} // namespace xmpos
