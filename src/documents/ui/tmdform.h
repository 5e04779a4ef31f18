#pragma once
// The base of the six document entry windows: the common layout (title,
// document number, operator, date, warehouse, discount, party, the line grid
// with its sums, large totals, the product box and the buttons), numbering
// on show, the running totals, holding and recalling, deleting a line, the
// product box with the product picker, and leaving. Each entry window sets
// its captions and overrides what differs for its kind.

#include "catalogue/scalecode.h"
#include "documents/documentcommit.h"
#include "documents/held.h"
#include "documents/workinglines.h"
#include "store/documentkind.h"
#include "widgets/poswindow.h"
#include "widgets/sumgrid.h"

#include <QVariantMap>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QGridLayout;
class QHBoxLayout;

namespace xmpos {

class Tmdform : public PosWindow {
    Q_OBJECT
public:
    Tmdform(AppWindows& app, DocKind kind, QWidget* parent = nullptr);
    ~Tmdform() override;

    const DocumentKind& kind() const { return m_kind; }

    // Rereads the working lines into the grid and the totals.
    void reloadLines();
    // Draws the next document number into rkbh.
    void renumber();
    // Gives the number in rkbh back when it was drawn here and no document
    // has used it (leaving the window, reopening it, recalling a held one).
    void releaseNumber();
    // The line under the grid cursor (its identity), or -1 when there is none.
    qint64 currentLineId() const;
    // The line under the grid cursor as shown (empty when there is none).
    QVariantMap currentLine() const;
    // The discount in zk; ok is false when it is not a number.
    double discount(bool* ok = nullptr) const;
    // The document's header as the boxes show it now, for new lines and the commit.
    virtual DocumentHeader documentHeader() const;
    double amountTotal() const { return m_totals.amount.toDouble(); }
    // The exact sums of the lines as last shown.
    const LineTotals& totals() const { return m_totals; }

    // Hands the document to the checkout (PageDown). Windows of a kind that
    // commits through the checkout set this; it receives this window.
    std::function<void(Tmdform&)> checkoutHandler;

    // The checkout calls these when it has committed or voided the document.
    virtual void documentCommitted();
    virtual void documentVoided();

    // The product picker's choice for this window.
    virtual void productChosen(const QVariantMap& product);
    // The product picker closed without a choice: the product box is ready
    // for the next scan, its text selected so that the scan replaces it.
    void productPickerClosed();
    // The product box is focused with its text selected: what is typed or
    // scanned next replaces it instead of running on behind it.
    void readyProductBox();
    // The product box takes the focus, its text left as it is.
    void focusProductBox();
    // A recalled held document's header boxes.
    virtual void applyRecalledHeader(const RecalledHeader& header);
    // After a recall: focus the product box and refresh the lines.
    void recalled();

    // Key handlers, public so that the lead's main window and tests reach them.
    void gdbtnClick();          // F2 hold
    void qdbtnClick();          // F3 recall
    virtual void delbtnClick(); // F4 delete the current line
    virtual void checkout();    // PageDown
    void exitbtnClick();        // Esc
    void dropDownWarehouses();  // F7
    void dropDownParties();     // F8
    virtual void openProductPicker(); // F10
    // The product box: Enter, or leaving it with Tab or the mouse.
    virtual void processProductBox();

protected:
    // Controls the entry windows of each kind set up and read as their own.
    QLineEdit* rkbh = nullptr; // document number
    QLineEdit* czy = nullptr; // operator ID
    QLineEdit* rq = nullptr; // date, yyyy-MM-dd
    QLineEdit* ck = nullptr; // warehouse
    QLineEdit* zk = nullptr; // document discount
    QLabel* gysLabel = nullptr; // caption of the party box
    QLineEdit* gys = nullptr; // party: customer, supplier or target warehouse
    QComboBox* sgys = nullptr; // party list (F8)
    SumGrid* spgrid = nullptr; // the document's lines
    QLineEdit* je = nullptr; // total amount
    QLineEdit* sp = nullptr; // product box: code, scan or search text
    QLabel* slLabel = nullptr; // caption of the quantity box
    QLineEdit* sl = nullptr; // quantity
    QLabel* jgLabel = nullptr; // caption of the price box
    QLineEdit* jg = nullptr; // price
    QPushButton* gdbtn = nullptr; // 挂单 F2
    QPushButton* qdbtn = nullptr; // 取单 F3
    QPushButton* delbtn = nullptr; // 删除 F4
    QPushButton* gzbtn = nullptr; // 结帐 PageDown
    QPushButton* prnbtn = nullptr; // 预览打印 F5
    QPushButton* exitbtn = nullptr; // 退出 Esc

    // Every time the window is opened: lists, empty lines, a new number, header values.
    virtual void formShow();
    // One product found by the product box.
    virtual void productFound(const QVariantMap& product);
    // A weighing scale's code found its product: the product as if chosen,
    // and the label's weight (or amount ÷ price) in the quantity box.
    virtual void scaledProductFound(const QVariantMap& product, const ScaleCode& code);
    // The party list's rows (names in the column "名称"); customers by default.
    virtual QStringList partyNames();
    // Whether the picker opened by the product box waits (modal) or not.
    virtual bool productPickerWaits() const { return true; }

    QGridLayout* headerLayout() const { return m_header; }
    QHBoxLayout* buttonLayout() const { return m_buttons; }
    // Grid columns; the entry windows set their own.
    void setGridColumns(const QList<GridColumn>& columns);

    // Closing by any way (Esc, the window's close box) asks first.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* Label1 = nullptr;
    QComboBox* sck = nullptr; // warehouse list (F7)
    QLineEdit* slhj = nullptr; // total quantity
    QLineEdit* hjcb = nullptr; // total cost, hidden
    QStatusBar* StatusBar1 = nullptr;

    void reloadLists();
    void keepFocusColour(QLineEdit* box);

    const DocumentKind& m_kind;
    QGridLayout* m_header = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    LineTotals m_totals;
    QString m_drawnNumber; // the number drawn for rkbh while no document uses it
    bool m_processing = false;
};

} // namespace xmpos
