#include "stock/ui/sprkform.h"

#include "documents/ui/gzform.h"

namespace xmpos {

Tsprkform::Tsprkform(AppWindows& app, QWidget* parent) : TLineEntryForm(app, DocKind::Purchase, parent)
{
    setObjectName("Tsprkform");
    // The checkout takes its caption, labels and commit from the kind.
    checkoutHandler = [](Tmdform& w) { w.app().get<TGzForm>().openFor(w); };
}

} // namespace xmpos
