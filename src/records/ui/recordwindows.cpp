/*
 * Binds each record window to its setup-table entry by document kind. The four kinds with debts
 * return their repayment window from app(); transfer and write-off keep the base's null, so F3
 * does nothing there.
 */
#include "records/ui/recordwindows.h"

#include "records/ui/repaymentwindows.h"

namespace xmpos {

TspxslocForm::TspxslocForm(AppWindows& app, QWidget* parent) : TLocMdForm(app, locMdSetup(DocKind::Sale), parent) {}
Thkform* TspxslocForm::repaymentWindow() { return &app().get<TxshkForm>(); }

TXsthLocForm::TXsthLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::SaleReturn), parent)
{
}
Thkform* TXsthLocForm::repaymentWindow() { return &app().get<TXthkForm>(); }

TsprklocForm::TsprklocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::Purchase), parent)
{
}
Thkform* TsprklocForm::repaymentWindow() { return &app().get<TrkhkForm>(); }

TrkthlocForm::TrkthlocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::PurchaseReturn), parent)
{
}
// The purchase-return record window hands its party over to Tjthkform.
Thkform* TrkthlocForm::repaymentWindow() { return &app().get<Tjthkform>(); }

TspdbLocForm::TspdbLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::Transfer), parent)
{
}

TspbfLocForm::TspbfLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(DocKind::WriteOff), parent)
{
}

} // namespace xmpos
