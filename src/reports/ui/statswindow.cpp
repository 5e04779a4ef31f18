/*
 * Provides the base of the statistics windows: an input row, a body and a button row, with F2 to
 * run, optional F3 to print and Esc to close. Subclasses add period edits with calendars, then a
 * warehouse edit with a picker, then the buttons. addButtons must come last because it closes the
 * input row with a stretch. compute runs work off the window thread behind a busy dialog, on a
 * Store connection of its own, and computeRows builds on it to fill a summed, paged grid. Showing
 * the window resets the calendars and reloads the warehouse list.
 */
#include "reports/ui/statswindow.h"

#include "store/offthread.h"
#include "widgets/busydialog.h"

#include "catalogue/lookups.h"
#include "print/printerror.h"
#include "reports/period.h"
#include "reports/shiftqueries.h"
#include "store/clock.h"
#include "widgets/entertab.h"
#include "widgets/messages.h"
#include "widgets/reportpreview.h"
#include "widgets/sumgrid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace xmpos {
namespace {

// The calendar beside a date edit shows the edit's date, and nothing while
// the edit is empty (every date counts then), so the two never disagree; its
// pop-up still opens on the date the window gave it.
class PeriodCalendar : public QDateEdit {
public:
    explicit PeriodCalendar(QWidget* parent) : QDateEdit(parent) {}

    // The date typed into the edit, or none.
    void follow(const QString& typed)
    {
        // When normalizeDate yields nothing, the calendar turns blank but keeps its previous date,
        // which its pop-up then opens on.
        const QString date = reports::normalizeDate(typed);
        m_blank = date.isEmpty();
        if (!m_blank) {
            // Setting the date with signals blocked keeps dateChanged from writing a normalised
            // date back into the edit while the user is still typing.
            const QSignalBlocker block(this);
            setDate(QDate::fromString(date, kDateFormat));
        }
        // The line edit is rewritten explicitly so it shows either blank or the date, even when
        // the date itself did not change, because textFromDateTime depends on m_blank.
        lineEdit()->setText(textFromDateTime(dateTime()));
    }

    // As wide as a date, blank or not: the layout must not squeeze it to its button.
    QSize sizeHint() const override { return asDate([this] { return QDateEdit::sizeHint(); }); }
    QSize minimumSizeHint() const override { return asDate([this] { return QDateEdit::minimumSizeHint(); }); }

protected:
    QString textFromDateTime(const QDateTime& dt) const override
    {
        return m_blank ? QString() : QDateEdit::textFromDateTime(dt);
    }

private:
    template <typename F>
    QSize asDate(F size) const
    {
        // The size is measured as if a date were shown, then the blank flag is restored. m_blank
        // is mutable for this reason, since the size hints are const.
        const bool blank = m_blank;
        m_blank = false;
        const QSize s = size();
        m_blank = blank;
        return s;
    }

    mutable bool m_blank = true;
};

QDateEdit* calendar(QWidget* parent, const char* name, QLineEdit* edit)
{
    auto* c = new PeriodCalendar(parent);
    c->setObjectName(name);
    c->setCalendarPopup(true);
    c->setDisplayFormat(kDateFormat);
    c->follow(edit->text());
    // The edit is where dates are typed; the calendar is for the mouse.
    c->setFocusPolicy(Qt::ClickFocus);
    auto pick = [edit](const QDate& d) { edit->setText(dateText(d)); };
    QObject::connect(c, &QDateEdit::dateChanged, edit, pick);
    // Picking the date it already holds writes it too: the edit may still be empty.
    QObject::connect(c->calendarWidget(), &QCalendarWidget::clicked, edit, pick);
    // Typing flows the other way: each change to the edit's text re-follows it. follow sets the
    // date with signals blocked, so the new date is not written back into the edit.
    QObject::connect(edit, &QLineEdit::textChanged, c, [c](const QString& typed) { c->follow(typed); });
    return c;
}

} // namespace

StatsWindow::StatsWindow(AppWindows& app, const QString& caption, bool withPrint, QWidget* parent)
    : PosWindow(app, parent)
{
    setWindowTitle(caption);
    resize(1000, 650);
    // The window opens maximised; 1000 by 650 is the size it returns to when restored.
    setWindowState(Qt::WindowMaximized);

    m_inputs = new QHBoxLayout;
    m_body = new QVBoxLayout;
    m_buttons = new QHBoxLayout;

    m_run = new QPushButton(QStringLiteral("确定 F2"), this);
    m_run->setObjectName("BitBtn1");
    // Only windows created with withPrint get the print button and the F3 key.
    if (withPrint) {
        m_print = new QPushButton(QStringLiteral("打印 F3"), this);
        m_print->setObjectName("BitBtn3");
    }
    m_close = new QPushButton(QStringLiteral("关闭 Esc"), this);
    m_close->setObjectName("BitBtn2");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_inputs);
    layout->addLayout(m_body, 1);
    layout->addLayout(m_buttons);

    connect(m_run, &QPushButton::clicked, this, [this] { run(); });
    if (m_print)
        connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, m_run);
    if (m_print)
        bindKey(Qt::Key_F3, m_print);
    bindKey(Qt::Key_Escape, m_close);
    setEnterAsTab(this);
}

void StatsWindow::addPeriodInputs()
{
    m_fedit = new QLineEdit(this);
    m_fedit->setObjectName("fedit");
    m_tedit = new QLineEdit(this);
    m_tedit->setObjectName("tedit");
    m_sfd = calendar(this, "sfd", m_fedit);
    m_std = calendar(this, "std", m_tedit);
    for (QLineEdit* e : {m_fedit, m_tedit}) {
        e->setPlaceholderText(QStringLiteral("不限日期"));
        e->setMaximumWidth(120);
    }
    m_inputs->addWidget(new QLabel(QStringLiteral("从："), this));
    m_inputs->addWidget(m_fedit);
    m_inputs->addWidget(m_sfd);
    m_inputs->addSpacing(12);
    m_inputs->addWidget(new QLabel(QStringLiteral("到："), this));
    m_inputs->addWidget(m_tedit);
    m_inputs->addWidget(m_std);
    m_inputs->addSpacing(12);
}

void StatsWindow::addWarehouseInput()
{
    m_ckedit = new QLineEdit(this);
    m_ckedit->setObjectName("ckedit");
    m_ckedit->setMaximumWidth(140);
    m_stjck = new QComboBox(this);
    m_stjck->setObjectName("stjck");
    m_stjck->setFocusPolicy(Qt::ClickFocus);
    m_stjck->setMinimumWidth(120);
    connect(m_stjck, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            m_ckedit->setText(m_stjck->itemText(i));
    });
    m_inputs->addWidget(new QLabel(QStringLiteral("仓库："), this));
    m_inputs->addWidget(m_ckedit);
    m_inputs->addWidget(m_stjck);
    m_inputs->addSpacing(12);
}

void StatsWindow::addButtons()
{
    m_inputs->addStretch();
    m_buttons->addStretch();
    m_buttons->addWidget(m_run);
    if (m_print)
        m_buttons->addWidget(m_print);
    m_buttons->addWidget(m_close);
}

bool StatsWindow::readPeriod(reports::Period& period)
{
    // The period is read from the edits' text alone; the calendars matter only through what they
    // wrote into the edits. On refusal the error is shown and focus goes to the from edit,
    // whichever edit was at fault.
    const reports::PeriodInput in = reports::readPeriod(m_fedit->text(), m_tedit->text());
    if (!in.ok()) {
        messages::show(this, in.error);
        m_fedit->setFocus();
        return false;
    }
    period = in.period;
    return true;
}

// Windows without a warehouse input get an empty string, as do blank or space-only entries.
QString StatsWindow::warehouse() const { return m_ckedit ? m_ckedit->text().trimmed() : QString(); }

bool StatsWindow::compute(const std::function<void(Store& store)>& work)
{
    // The store path is read here on the window thread. Each run opens its own Store from that
    // path, and the Store is closed when the work returns.
    const QString path = ctx().storePath();
    return guarded([&] {
        BusyDialog dialog(this, QStringLiteral("正在统计，请稍候……"));
        runOffThread([&](const Progress&) {
            // A connection belongs to the thread that opened it.
            const std::unique_ptr<Store> own = Store::open(path);
            work(*own);
        });
    });
}

std::shared_ptr<const reports::ResultRows>
StatsWindow::computeRows(SumGrid* grid, const std::function<reports::ResultRows(Store& store)>& work)
{
    QStringList summed;
    // Only columns whose footer is Sum get a total, for example the ranking's 数量 and 金额, but not
    // 编号 or 名称.
    for (const GridColumn& c : grid->model()->columns())
        if (c.footer == GridColumn::Footer::Sum)
            summed << c.field;
    auto rows = std::make_shared<reports::ResultRows>();
    QVariantMap sums;
    if (!compute([&](Store& s) {
            *rows = work(s);
            // The sums are taken in the worker over every row, not just over the first page the
            // grid shows.
            sums = rows->sums(summed);
        }))
        return nullptr;
    std::shared_ptr<const reports::ResultRows> result = rows;
    // This is reached only on success; after a failure the grid is left untouched. The page
    // callback holds a shared copy of the result, so the rows stay alive for as long as the grid
    // keeps asking for pages.
    grid->setPagedRows(
        result->page(0, kPageRows), [result](int offset, int count) { return result->page(offset, count); },
        kPageRows);
    grid->setFooterSums(sums);
    return result;
}

print::Report StatsWindow::loadLayout(const QString& fileName)
{
    print::Report r = print::Report::load(ctx().programDir(), fileName);
    r.setNow(ctx().clock().now());
    return r;
}

void StatsWindow::preview(const std::function<print::Report()>& make)
{
    guarded([&] { previewReport(this, make()); });
}

void StatsWindow::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    // m_sfd exists only after addPeriodInputs has run, so windows without dates skip this block.
    if (m_sfd) {
        // The calendars open on the last 30 days; the edits keep their text,
        // and a calendar shows the date of its edit, if any.
        const QDate today = ctx().clock().today();
        {
            // Blocking both calendars keeps setDate from emitting dateChanged, which would
            // overwrite the edits with these default dates.
            const QSignalBlocker a(m_sfd), b(m_std);
            m_sfd->setDate(today.addDays(-30));
            m_std->setDate(today);
        }
        static_cast<PeriodCalendar*>(m_sfd)->follow(m_fedit->text());
        static_cast<PeriodCalendar*>(m_std)->follow(m_tedit->text());
    }
    if (m_stjck) {
        // The warehouse picker is refilled on every showing with no entry picked, so the edit
        // keeps whatever was typed.
        guarded([this] {
            const QSignalBlocker block(m_stjck);
            m_stjck->clear();
            m_stjck->addItems(lookups::warehouseNames(store()));
            m_stjck->setCurrentIndex(-1);
        });
    }
    if (m_fedit)
        m_fedit->setFocus();
}

} // namespace xmpos
