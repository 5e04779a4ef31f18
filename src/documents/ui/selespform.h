#pragma once
// The product picker: a list of products narrowed by typing, from which the
// entry window that opened it takes the chosen product.

#include "catalogue/productsearch.h"
#include "widgets/poswindow.h"

#include <QPointer>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace xmpos {

class SumGrid;
class Tmdform;

class TSeleSpForm : public PosWindow {
    Q_OBJECT
public:
    explicit TSeleSpForm(AppWindows& app, QWidget* parent = nullptr);

    // Shows what the search finds for the opener, a page at a time; waits for
    // the choice when modal.
    void open(Tmdform& opener, ProductSearch search, bool modal);
    // Chooses the product under the cursor (Enter, "确定 Enter", double click).
    void choose();
    // Closes without choosing (Esc, "关闭 Esc"); the opener's product box is readied.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* Label1 = nullptr;
    QLabel* TypeLab = nullptr; // the opener's kind
    QLineEdit* LEdit = nullptr; // quick find
    QPushButton* Tbtn = nullptr; // 确定 Enter
    QPushButton* ExitBtn = nullptr; // 关闭 Esc
    SumGrid* DBGridEh1 = nullptr; // found products

    void quickFind(const QString& text);
    // Shows the first page of the search; the next pages follow as the list scrolls.
    void showSearch(ProductSearch search);
    // Fits the window to its columns, within the screen.
    void fitToColumns();
    void giveBackKeyboard();

    QPointer<Tmdform> m_opener;
    // The quick-find text was typed (or scanned) since the list was loaded
    // and the cursor has not been moved by hand since: Enter then takes the
    // product whose code is exactly that text, wherever the cursor stands.
    bool m_typed = false;
};

} // namespace xmpos
