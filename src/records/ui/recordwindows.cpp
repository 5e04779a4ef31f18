#include "records/ui/recordwindows.h"

#include "records/ui/repaymentwindows.h"

namespace xmpos {

TspxslocForm::TspxslocForm(AppWindows& app, QWidget* parent) : TLocMdForm(app, locMdSetup(records::Kind::Sale), parent) {}
Thkform* TspxslocForm::repaymentWindow() { return &app().get<TxshkForm>(); }

TXsthLocForm::TXsthLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(records::Kind::SaleReturn), parent)
{
}
Thkform* TXsthLocForm::repaymentWindow() { return &app().get<TXthkForm>(); }

TsprklocForm::TsprklocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(records::Kind::Purchase), parent)
{
}
Thkform* TsprklocForm::repaymentWindow() { return &app().get<TrkhkForm>(); }

TrkthlocForm::TrkthlocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(records::Kind::PurchaseReturn), parent)
{
}
Thkform* TrkthlocForm::repaymentWindow() { return &app().get<Tjthkform>(); }

TspdbLocForm::TspdbLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(records::Kind::Transfer), parent)
{
}

TspbfLocForm::TspbfLocForm(AppWindows& app, QWidget* parent)
    : TLocMdForm(app, locMdSetup(records::Kind::Scrap), parent)
{
}

} // namespace xmpos
