/*
 * Builds the sales-return record window from its setup entry and returns the TXthkForm from app()
 * as its repayment window.
 */
#include "records/ui/xsthlocform.h"

#include "records/ui/recordwindowsetups.h"
#include "records/ui/xthkform.h"

namespace xmpos {

TXsthLocForm::TXsthLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::SaleReturn), parent)
{
}
Thkform* TXsthLocForm::repaymentWindow() { return &app().get<TXthkForm>(); }

} // namespace xmpos
