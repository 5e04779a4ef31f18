/*
 * Answers questions about a rendered page model: which texts it shows in reading order, which
 * items came from a named layout object, and whether a document contains a text. It only reads the
 * items that the renderer appended; nothing here changes a page.
 */
#include "print/pagemodel.h"

#include <algorithm>

namespace xmpos::print {

QStringList Page::texts() const
{
    QList<const PageItem*> shown;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Barcode)
            shown << &item;
    // Items are ordered by top edge and then by left edge. Tops that differ only by rounding noise
    // count as one row, so 10.0 and 10.0000000001 are ordered by their left edges. The stable sort
    // keeps item order for exact ties.
    std::stable_sort(shown.begin(), shown.end(), [](const PageItem* a, const PageItem* b) {
        // Adding 1.0 keeps qFuzzyCompare usable when a top is exactly 0.
        if (!qFuzzyCompare(1.0 + a->rect.top(), 1.0 + b->rect.top()))
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PageItem* item : shown)
        result << item->text;
    return result;
}

QList<const PageItem*> Page::named(const QString& name) const
{
    QList<const PageItem*> found;
    for (const PageItem& item : items)
        if (item.name == name)
            found << &item;
    return found;
}

QString Page::textOf(const QString& name) const
{
    const auto found = named(name);
    // The first item in append order, not in reading order.
    return found.isEmpty() ? QString() : found.first()->text;
}

QStringList Document::texts() const
{
    QStringList all;
    // Texts of the pages follow one another, each page already in reading order.
    for (const Page& p : pages)
        all << p.texts();
    return all;
}

bool Document::containsText(const QString& text) const { return texts().contains(text); }

} // namespace xmpos::print
