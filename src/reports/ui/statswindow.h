#pragma once
// The common frame of the statistics windows: maximised, a date range "从："
// / "到：" whose drop-down calendars write the picked date into the edit
// (the edits stay empty until a date is picked or typed), optionally a
// warehouse or employee picker, and the buttons "确定 F2", "打印 F3" and
// "关闭 Esc" with their keys.

#include "print/report.h"
#include "reports/period.h"
#include "reports/resultrows.h"
#include "widgets/poswindow.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace xmpos {

class SumGrid;

class StatsWindow : public PosWindow {
    Q_OBJECT
public:
    StatsWindow(AppWindows& app, const QString& caption, bool withPrint, QWidget* parent = nullptr);

protected:
    // The typed date range, for the printouts of the windows built on this.
    QLineEdit* fromEdit() const { return m_fedit; }
    QLineEdit* toEdit() const { return m_tedit; }
    // The row of inputs above the results, and the area under it.
    QHBoxLayout* inputRow() const { return m_inputs; }
    QVBoxLayout* body() const { return m_body; }
    // Adds the date range to the row of inputs.
    void addPeriodInputs();
    // Adds "仓库：" with its picker (filled from the warehouse list on show).
    void addWarehouseInput();
    void addButtons();

    // The typed range; shows the message and focuses the "从" edit when a
    // date cannot be read.
    bool readPeriod(reports::Period& period);
    QString warehouse() const;
    // Runs a statistic on a Store connection of its own, off the window
    // thread, behind a progress dialog: a run over years of documents takes
    // seconds and the window stays painted meanwhile. Everything the work
    // needs from the window is read before; its results are shown after.
    // A Store failure is shown as guarded() does; true when it succeeded.
    bool compute(const std::function<void(Store& store)>& work);
    // Runs a statistic as compute() does and shows its rows in the grid a
    // page at a time as the view scrolls, the footer summing every row,
    // loaded or not (added up off the window thread too). Returns the rows,
    // or none when the run failed.
    std::shared_ptr<const reports::ResultRows> computeRows(SumGrid* grid,
                                                           const std::function<reports::ResultRows(Store& store)>& work);
    // Rows the grid loads at a time.
    static constexpr int kPageRows = 200;

    virtual void run() = 0;
    virtual void print() {}

    // The layout file beside the program (a missing file is a PrintError),
    // stamped with the clock's now.
    print::Report loadLayout(const QString& fileName);
    // Shows the preview of the report make() builds; a layout or Store
    // failure is shown in the error box.
    void preview(const std::function<print::Report()>& make);

    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_inputs;
    QVBoxLayout* m_body;
    QHBoxLayout* m_buttons;
    QLineEdit* m_fedit = nullptr;
    QLineEdit* m_tedit = nullptr;
    QDateEdit* m_sfd = nullptr;
    QDateEdit* m_std = nullptr;
    QLineEdit* m_ckedit = nullptr;
    QComboBox* m_stjck = nullptr;
    QPushButton* m_run;
    QPushButton* m_print = nullptr;
    QPushButton* m_close;
};

} // namespace xmpos
