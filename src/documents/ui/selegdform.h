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

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QLabel* Typelab = nullptr; // the kind of the held documents
    SumGrid* gdgrid = nullptr; // held documents
    QPushButton* Tbtn = nullptr; // 确定 Enter
    QPushButton* Dbtn = nullptr; // 删除 F4
    QPushButton* Escbtn = nullptr; // 关闭

    void reloadList();

    QPointer<Tmdform> m_opener;
};

} // namespace xmpos
