#include "counter/ui/xsthform.h"

#include "documents/ui/gzform.h"

namespace xmpos {

Txsthform::Txsthform(AppWindows& app, QWidget* parent) : TLineEntryForm(app, DocKind::SaleReturn, parent)
{
    setObjectName("Txsthform");
    // The checkout takes its caption, labels and commit from the kind.
    checkoutHandler = [](Tmdform& w) { w.app().get<TGzForm>().openFor(w); };
}

} // namespace xmpos
