#pragma once
// What the entry and checkout windows say for each kind of document: their
// titles, questions and labels. The rules of each kind are in
// store/documentkind.h; these are only the words on the screen.

#include "store/documentkind.h"

#include <QString>

namespace xmpos {

struct DocumentTexts {
    QString title;             // the entry window's title: 商品销售, …
    QString holdEmptyMessage;  // holding a document without lines
    QString deleteLineQuestion;
    QString closeQuestion;
    QString voidQuestion;      // checkout kinds only
    QString checkoutCaption;   // checkout kinds only
    QString dueLabel;          // checkout kinds only
    QString paidLabel;         // checkout kinds only
    QString commitQuestion;    // transfer and write-off
};

const DocumentTexts& documentTexts(DocKind kind);

} // namespace xmpos
