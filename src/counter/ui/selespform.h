#pragma once
// The product picker: a list of products narrowed by typing, from which the
// entry window that opened it takes the chosen product.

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

    // Shows the rows for the opener; waits for the choice when modal.
    void open(Tmdform& opener, const QList<QVariantMap>& rows, bool modal);
    // Chooses the product under the cursor (Enter, "确定 Enter", double click).
    void choose();

    QLabel* Label1 = nullptr;
    QLabel* TypeLab = nullptr;
    QLineEdit* LEdit = nullptr;
    QPushButton* Tbtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    SumGrid* DBGridEh1 = nullptr;

private:
    void quickFind(const QString& text);

    QPointer<Tmdform> m_opener;
};

} // namespace xmpos
