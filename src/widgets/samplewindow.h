#pragma once
// A print-style window: maximised, its caption ending in "样式", showing a
// picture of a printout (the layout rendered with sample data) and a close
// button "关闭(&X)". Windows derive from it and give their caption and report.

#include "print/report.h"
#include "widgets/poswindow.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace xmpos {

class SampleWindow : public PosWindow {
    Q_OBJECT
public:
    SampleWindow(AppWindows& app, const QString& caption, QWidget* parent = nullptr);

    // Shows the report's first page; rows and texts the report lacks are made up.
    void setSample(const print::Report& report);
    // Shows a layout built into the program, or its file beside the program.
    void setSampleLayout(const QString& fileName);
    void setPicture(const QImage& picture);

    const print::Document& document() const { return m_document; }

private:
    QScrollArea* m_scroll;
    QLabel* m_picture;
    QPushButton* m_close;
    print::Document m_document;
};

} // namespace xmpos
