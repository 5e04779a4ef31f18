/*
 * Installs one application-wide key filter that makes Enter act like Tab in windows carrying the
 * enterAsTab property. It looks only at a plain Enter or Return on the focused widget, with the
 * keypad allowed. Widgets that use Enter themselves keep it. Buttons are clicked and grid views
 * step one column; otherwise the focus moves to the next focusable widget of the same window.
 */
#include "widgets/entertab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace xmpos {
namespace {

constexpr const char* kWindowProperty = "enterAsTab";

bool focusable(QWidget* w)
{
    // A widget with a focus proxy is skipped because focus given to it would be handed on to the
    // proxy.
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

void focusNext(QWidget* from)
{
    QWidget* window = from->window();
    // The walk stops once the chain wraps back to from, and widgets of other windows are skipped;
    // if none qualifies, the focus stays where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == window && focusable(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Installed once on the application; acts only in windows that asked for it.
class EnterAsTabFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift or Ctrl with Enter passes through; the keypad modifier is masked off so that the
        // keypad's Enter counts.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Only the focus widget is acted on, so a key that reaches other objects is handled once.
        if (!w || w != QApplication::focusWidget() || !w->window()->property(kWindowProperty).toBool())
            return false;
        if (w->property("handlesEnter").toBool())
            return false;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
            return true;
        }
        // While the popup is open, Enter picks the highlighted item.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible())
            return false;
        // Text editors take Enter as a new line.
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return false;
        // An editor open in a grid cell commits on Enter itself.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p))
                return false;
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const QModelIndex cur = view->currentIndex();
            if (cur.isValid() && view->model()) {
                const int columns = view->model()->columnCount(cur.parent());
                int next = cur.column();
                // The loop is bounded by the column count, so it ends even when every column is
                // hidden. Example: 4 columns with column 0 hidden, current 3 → 0 is skipped → 1.
                for (int i = 0; i < columns; ++i) {
                    next = (next + 1) % columns;
                    auto* table = qobject_cast<QTableView*>(view);
                    if (!table || !table->isColumnHidden(next))
                        break;
                }
                view->setCurrentIndex(view->model()->index(cur.row(), next, cur.parent()));
            }
            // Enter is consumed even when the view has no current index.
            return true;
        }
        focusNext(w);
        return true;
    }
};

} // namespace

void setEnterAsTab(QWidget* window, bool on)
{
    // The static initialiser installs the filter only on the first call; it is parented to qApp,
    // so it lives as long as the application. Turning the setting off only clears the property.
    static EnterAsTabFilter* filter = [] {
        auto* f = new EnterAsTabFilter(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filter);
    window->setProperty(kWindowProperty, on);
}

} // namespace xmpos
