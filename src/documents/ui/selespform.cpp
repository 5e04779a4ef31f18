#include "documents/ui/selespform.h"

#include "catalogue/productsearch.h"
#include "documents/ui/tmdform.h"
#include "store/textfold.h"
#include "widgets/messages.h"
#include "widgets/sumgrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace xmpos {

TSeleSpForm::TSeleSpForm(AppWindows& app, QWidget* parent) : PosWindow(app, parent)
{
    setObjectName("TSeleSpForm");
    setWindowTitle("选择商品");
    resize(820, 480);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new QLabel("快速查找(F10)：", this);
    Label1->setObjectName("Label1");
    LEdit = new QLineEdit(this);
    LEdit->setObjectName("LEdit");
    TypeLab = new QLabel(this);
    TypeLab->setObjectName("TypeLab");
    TypeLab->setVisible(false);
    top->addWidget(Label1);
    top->addWidget(LEdit, 1);
    top->addWidget(TypeLab);
    layout->addLayout(top);

    DBGridEh1 = new SumGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setColumns({GridColumn::text("编号", 115), GridColumn::text("名称", 150), GridColumn::text("型号", 102),
                           GridColumn::text("规格", 102), GridColumn::text("厂家", 102),
                           GridColumn::text("拼音码", 100, "拼音快捷码"), GridColumn::text("五笔码", 100, "五笔快捷码")});
    layout->addWidget(DBGridEh1, 1);

    auto* buttons = new QHBoxLayout;
    Tbtn = new QPushButton("确定 Enter", this);
    Tbtn->setObjectName("Tbtn");
    ExitBtn = new QPushButton("关闭 Esc", this);
    ExitBtn->setObjectName("ExitBtn");
    buttons->addStretch();
    buttons->addWidget(Tbtn);
    buttons->addWidget(ExitBtn);
    layout->addLayout(buttons);

    connect(LEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_typed = true;
        quickFind(t);
    });
    // A row picked by hand is the choice, whatever was typed before.
    connect(DBGridEh1->view(), &QTableView::pressed, this, [this] { m_typed = false; });
    DBGridEh1->view()->installEventFilter(this);
    connect(Tbtn, &QPushButton::clicked, this, [this] { choose(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(DBGridEh1->view(), &QTableView::doubleClicked, this, [this] { choose(); });
    bindKey(Qt::Key_Return, [this] { choose(); });
    bindKey(Qt::Key_Enter, [this] { choose(); });
    bindKey(Qt::Key_Escape, ExitBtn);
    bindKey(Qt::Key_F10, [this] { LEdit->setFocus(); });
}

void TSeleSpForm::open(Tmdform& opener, ProductSearch search, bool modal)
{
    m_opener = &opener;
    if (parentWidget() != &opener)
        setParent(&opener, windowFlags());
    TypeLab->setText(opener.kind().pickerTag);
    showSearch(std::move(search));
    m_typed = false;
    fitToColumns();
    if (modal) {
        exec();
        return;
    }
    setModal(false);
    show();
    raise();
    activateWindow();
    DBGridEh1->view()->setFocus();
}

void TSeleSpForm::quickFind(const QString& text) { showSearch(ProductSearch(foldFullWidth(text))); }

void TSeleSpForm::showSearch(ProductSearch search)
{
    // A catalogue of a million products is never read whole: a screenful
    // at a time, through the search index.
    constexpr int kPage = 100;
    auto pages = std::make_shared<ProductSearch>(std::move(search));
    QList<QVariantMap> first;
    if (!guarded([&] { first = pages->next(store(), kPage); }))
        return;
    DBGridEh1->setPagedRows(
        first,
        [this, pages](int, int count) {
            try {
                return pages->next(store(), count);
            } catch (const StoreError&) {
                return QList<QVariantMap>(); // the list simply ends; the next search says what failed
            }
        },
        kPage);
}

void TSeleSpForm::showEvent(QShowEvent* event)
{
    PosWindow::showEvent(event);
    fitToColumns();
}

void TSeleSpForm::fitToColumns()
{
    QTableView* view = DBGridEh1->view();
    const QMargins margins = layout()->contentsMargins();
    const int wanted = view->horizontalHeader()->length() + 2 * view->frameWidth() +
                       view->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right() + 4;
    QScreen* on = parentWidget() ? parentWidget()->screen() : screen();
    const QRect room = on ? on->availableGeometry() : QRect(0, 0, wanted, height());
    // Window frame not counted by width(): leave a little for it.
    const int w = std::min(std::max(width(), wanted), room.width() - 16);
    if (w != width())
        resize(w, height());
    if (isVisible() && (x() + frameGeometry().width() > room.right() || x() < room.left()))
        move(std::max(room.left(), room.right() - frameGeometry().width()), y());
}

bool TSeleSpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh1->view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typing) {
            // Typed or scanned characters go to the quick find, never to the
            // grid's own search, which would move the cursor to another row.
            LEdit->setFocus(Qt::OtherFocusReason);
            QApplication::sendEvent(LEdit, event);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            m_typed = false;
            break;
        default:
            break;
        }
    }
    return PosWindow::eventFilter(watched, event);
}

void TSeleSpForm::reject()
{
    PosWindow::reject();
    if (!m_opener)
        return;
    giveBackKeyboard();
    m_opener->productPickerClosed();
}

void TSeleSpForm::giveBackKeyboard()
{
    // Shown without waiting, the picker hands the keyboard back itself: the
    // next scan belongs to the opener's product box.
    if (!isModal() && m_opener)
        m_opener->activateWindow();
}

void TSeleSpForm::choose()
{
    // A whole product code typed or scanned into the quick find is that
    // product, wherever the cursor stands.
    std::optional<QVariantMap> exact;
    if (m_typed && !guarded([&] { exact = productWithCode(store(), LEdit->text()); }))
        return;
    const int row = DBGridEh1->currentRow();
    const QVariantMap product = exact ? *exact : row >= 0 ? DBGridEh1->currentRecord() : QVariantMap();
    if (product.isEmpty() && m_typed) {
        // A code that finds nothing is said so; the picker stays for the next try.
        messages::warn(this, QString(kNoProductFound).arg(LEdit->text()));
        LEdit->setFocus(Qt::OtherFocusReason);
        LEdit->selectAll();
        return;
    }
    m_typed = false;
    // Hide first, so that the opener is the active window again when it takes the product.
    accept();
    giveBackKeyboard();
    if (!product.isEmpty() && m_opener)
        m_opener->productChosen(product);
}

} // namespace xmpos
