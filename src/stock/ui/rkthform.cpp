#include "stock/ui/rkthform.h"

#include "documents/ui/gzform.h"

namespace xmpos {

Trkthform::Trkthform(AppWindows& app, QWidget* parent) : TLineEntryForm(app, DocKind::PurchaseReturn, parent)
{
    setObjectName("Trkthform");
    // The checkout takes its caption, labels and commit from the kind.
    checkoutHandler = [](Tmdform& w) { w.app().get<TGzForm>().openFor(w); };
}

} // namespace xmpos
