#pragma once
// "员工交班结算": the outgoing and the incoming operator identify themselves
// with their passwords, the outgoing operator's shift is totalled, the cash
// to hand over is shown and the handover is recorded; the handover receipt
// can be printed.

#include "print/report.h"
#include "reports/shiftsettlement.h"
#include "widgets/poswindow.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace xmpos {

class SumGrid;

class TjbjsForm : public PosWindow {
    Q_OBJECT
public:
    explicit TjbjsForm(AppWindows& app, QWidget* parent = nullptr);

    // Picks the operator of the picker's row, as a click in the list does.
    void SczyClick(int index);
    void SjbyClick(int index);

    // Settles; false when a check refused it or the Store failed.
    bool RunShiftSettlement(bool forPrint = false);
    // The handover receipt of the last settlement; throws PrintError.
    print::Report handoverReceipt();
    // How the receipt is shown (the preview); tests look at it instead.
    void setReceiptShower(std::function<void(const print::Report&)> show) { m_showReceipt = std::move(show); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BitBtn1Click();
    void BitBtn3Click();
    reports::ShiftInput input() const;
    void showSummary(const reports::ShiftSummary& summary);
    void clearSummary();
    // The outgoing operator's shift times, taken afresh: 上班时间 from the
    // operator's login (or last handover), 下班时间 now.
    void takeTimes();

    QComboBox* m_sczy;
    QComboBox* m_sjby;
    QLineEdit* m_czy;
    QLineEdit* m_jby;
    QLineEdit* m_cm;
    QLineEdit* m_jm;
    QLineEdit* m_sd;
    QLineEdit* m_ft;
    QLineEdit* m_tt;
    QLineEdit* m_jbxj;
    QPushButton* m_settle;
    QPushButton* m_print;
    QPushButton* m_close;
    QMap<QString, SumGrid*> m_grids;
    // The picked operators' rows (their stored passwords stay here, never shown).
    QVariantMap m_out;
    QVariantMap m_in;
    reports::ShiftDesk m_desk;
    reports::ShiftResult m_last;
    // A settlement was completed since the window was last opened.
    bool m_settled = false;
    std::function<void(const print::Report&)> m_showReceipt;
};

} // namespace xmpos
