#pragma once
// Draws the page model on any paint device: printer, PDF file, picture.

#include "print/pagemodel.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace xmpos::print {

// Draws one page with the painter's origin at the paper's top-left corner;
// dotsPerMm is the device resolution.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The page as a picture on white paper (sample windows, previews).
QImage pageImage(const Page& page, double dotsPerInch = 96.0);

// Writes the pages as a PDF file with the report fonts embedded. Throws PrintError.
void writePdf(const Document& doc, const QString& path, const QString& title);

// Prints the pages on a printer that is set up already (full-page mode). Throws PrintError.
void printDocument(const Document& doc, QPrinter& printer);

} // namespace xmpos::print
