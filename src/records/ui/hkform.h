#pragma once
// The base of the repayment windows: the party, what it owes in all, the
// amount handed over now, and the party's repayment rows. The amount is
// booked over the party's unpaid documents, oldest first.

#include "records/recordsearch.h"
#include "records/repayment.h"
#include "widgets/poswindow.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace xmpos {

class SumGrid;

// What differs between the repayment windows; one entry per kind.
struct HkSetup {
    DocKind kind;
    QString caption;
    QString partyLabel; // "欠款客户：" / "欠款供应商："
    QString gridLabel;  // "客户还款记录：" / "供应商还款记录："
    // PageDown books from anywhere in the window, or only while the button has the focus.
    bool pageDownAnywhere = true;
};

class Thkform : public PosWindow {
    Q_OBJECT
public:
    Thkform(AppWindows& app, const HkSetup& setup, QWidget* parent = nullptr);

    const HkSetup& setup() const { return m_setup; }
    const records::RecordKind& kind() const { return m_kind; }

    // From the record window, before showing: the party, its outstanding
    // total, and what to do after each repayment (reread the record list).
    void handOver(const QString& party, double total, std::function<void()> afterRun);

    // The parties that owe, as the drop-down lists them.
    QStringList debtorNames();
    // A party picked in the drop-down.
    void skhClick(const QString& party);
    // PageDown: books hkje for the party in kh. True when something was booked or the run was empty.
    bool hkbtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshDebtor();
    void showTotal();
    void loadRows();

    HkSetup m_setup;
    const records::RecordKind& m_kind;
    std::function<void()> m_afterRun;

    QLabel* m_partyLabel;
    QLineEdit* m_kh;
    QToolButton* m_skh;
    QLineEdit* m_qkje;
    QLineEdit* m_hkje;
    QPushButton* m_hkbtn;
    QPushButton* m_close;
    QLabel* m_gridLabel;
    SumGrid* m_grid;
};

} // namespace xmpos
