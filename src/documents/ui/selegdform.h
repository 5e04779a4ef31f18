#pragma once
// The list of held documents of one kind: recall one into its entry window,
// or delete one.

#include "widgets/poswindow.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace xmpos {

class SumGrid;
class Tmdform;

class TSeleGdForm : public PosWindow {
    Q_OBJECT
public:
    explicit TSeleGdForm(AppWindows& app, QWidget* parent = nullptr);

    // Lists the opener's held documents and waits.
    void open(Tmdform& opener);
    // Loads the list for the opener without showing it.
    void prepare(Tmdform& opener);
    void recall();        // "确定 Enter"
    void deleteCurrent(); // "删除 F4"

    QLabel* Typelab = nullptr;
    SumGrid* gdgrid = nullptr;
    QPushButton* Tbtn = nullptr;
    QPushButton* Dbtn = nullptr;
    QPushButton* Escbtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadList();

    QPointer<Tmdform> m_opener;
};

} // namespace xmpos
