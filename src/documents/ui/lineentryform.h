#pragma once
// What the sales-return, purchase, purchase-return, transfer and write-off
// windows share on top of the entry window: lines typed with their own
// quantity and price (added on leaving the price box, never merged), the
// kind's party list, the printed note (F5), and PageDown handing the
// document to the checkout or, for transfers and write-offs, committing it
// here after a question.

#include "documents/entrylines.h"
#include "documents/ui/tmdform.h"

#include <functional>

namespace xmpos {

namespace print {
class Report;
}

class TLineEntryForm : public Tmdform {
    Q_OBJECT
public:
    TLineEntryForm(AppWindows& app, DocKind kind, QWidget* parent = nullptr);

    // Leaving the price box: checks the line and adds it. True when a line was added.
    bool jgExit();
    void checkout() override;         // PageDown
    void printNote();                 // F5
    void productChosen(const QVariantMap& product) override;
    void processProductBox() override;

    // Shows the filled note; the preview by default.
    std::function<void(const print::Report&)> showNote;

protected:
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* firstFocus() const;
    QWidget* boxFor(EntryBox box) const;
    // Transfers and write-offs: the question, then one commit.
    void commitHere();

    bool m_adding = false;
};

} // namespace xmpos
