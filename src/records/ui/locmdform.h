#pragma once
// The base of the record windows: committed documents of one kind in a
// master grid with the lines of the current document beneath, filtered by a
// keyword, a product text (which switches to a list of matching lines) and a
// date range; F2 lists the unpaid documents, F3 hands the party over to its
// repayment window, F4 deletes a document, F5/F6 print, Esc closes.

#include "print/report.h"
#include "records/recordsearch.h"
#include "widgets/poswindow.h"
#include "widgets/sumgrid.h"

#include <QDate>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace xmpos {

class Thkform;

// What differs between the record windows; one entry per kind.
struct LocMdSetup {
    DocKind kind;
    QString caption;
    QString partyLabel; // "客户：" / "供应商："; empty: no party drop-down
    QStringList hint;
    QList<GridColumn> masterColumns;
    QList<GridColumn> lineColumns;
    QStringList lineModeColumns; // line columns shown only in line mode
    // Button captions; an empty caption hides the button and its key does nothing.
    QString unpaidCaption;    // F2 Lqkbtn
    QString repayCaption;     // F3 lhkbtn
    QString deleteCaption;    // F4 delbtn
    QString linesCaption;     // F5 xsprn
    QString debtCaption;      // F6 qkbtn
    bool linesOnQkbtn = false; // the scrap window prints its list from qkbtn with F5
    QString deleteQuestion;
    QString closeQuestion;
    QString noPartyMessage; // F3 on a document without party
    QString noDebtMessage;  // F3 for a party that owes nothing
    // The list printouts: layout file (the shop's copy beside the program,
    // or the built-in one) and the layout's dataset.
    QString linesLayout, linesDataset;
    QString debtLayout, debtDataset;
};

class TLocMdForm : public PosWindow {
    Q_OBJECT
public:
    enum class Mode { Closed, Documents, Lines };

    TLocMdForm(AppWindows& app, const LocMdSetup& setup, QWidget* parent = nullptr);

    const LocMdSetup& setup() const { return m_setup; }
    const records::RecordKind& kind() const { return m_kind; }
    Mode mode() const { return m_mode; }
    records::Filter filter() const;

    // The searches, run by the filter boxes as they change.
    void RunDocumentSearch();
    void RunLineSearch();
    // F2: the unpaid documents of the keyword and date range.
    void LqkbtnClick();
    // F3: the repayment window for the current document's party.
    void lhkbtnClick();
    // F4: deletes the current document after asking.
    void delbtnClick();
    // F5 and F6: the list of lines and the list of unpaid documents.
    void printLines();
    void printDebts();
    // Esc: closes after asking.
    void escbtnClick();

    // A party picked in the drop-down, a date picked beside a date box.
    void skfClick(const QString& party);
    void sfdChange(const QDate& d);
    void stdChange(const QDate& d);
    QStringList partyList();

    // Reads the master list again with its last query, keeping the cursor.
    void reloadMaster();

    // Shows a filled printout; the report preview unless replaced (tests).
    std::function<void(const print::Report&)> printHook;

    // Rows read per page of a long list.
    static constexpr int kPageSize = 200;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The party's repayment window; none for the kinds without debts.
    virtual Thkform* repaymentWindow() { return nullptr; }

private:
    void deditChange();
    void seditChange();
    void dateChange();
    void openMaster(const records::ListQuery& q, int keepRow = 0);
    void closeMaster();
    void loadLines(int masterRow);
    void setLineModeColumns(bool shown);
    // The date boxes are in order and readable; a message and false otherwise.
    bool datesUsable(const records::Filter& f);
    bool datesReadable();
    void printList(const QString& layout, const QString& dataset, const records::ListQuery& q);
    RowsModel::PageFetcher pager(const records::ListQuery& q);
    void requestSums(SumGrid* grid, const records::ListQuery& q);
    void readLines();

    LocMdSetup m_setup;
    const records::RecordKind& m_kind;
    Mode m_mode = Mode::Closed;
    bool m_opened = false;
    records::ListQuery m_masterQuery;
    int m_sumsRequest = 0;
    int m_linesRequest = 0;
    QTimer* m_linesTimer;

    QLineEdit* m_dedit;
    QLineEdit* m_sedit;
    QLineEdit* m_fd;
    QLineEdit* m_td;
    QDateEdit* m_sfd;
    QDateEdit* m_std;
    QLabel* m_partyLabel;
    QToolButton* m_skf;
    SumGrid* m_lmGrid;
    SumGrid* m_ldGrid;
    QPushButton* m_lqkbtn;
    QPushButton* m_lhkbtn;
    QPushButton* m_delbtn;
    QPushButton* m_xsprn;
    QPushButton* m_qkbtn;
    QPushButton* m_escbtn;
};

} // namespace xmpos
