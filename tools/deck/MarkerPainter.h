// The three pile markers of a deck file, drawn at the card size on a transparent ground so
// the table shows through: the empty-pile marker (an outlined card place), the continue marker
// (a circular arrow) and the stop marker (a crossed ring).
#pragma once

#include <QImage>

class CardPainter;

enum MarkerKind { kEmptyMarker = 0, kContMarker = 1, kStopMarker = 2 };

QImage DrawMarker(const CardPainter& card, MarkerKind kind);
