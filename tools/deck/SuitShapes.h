// The four suit symbols as vector paths, so pips need no font and scale to any size.
#pragma once

#include <QColor>
#include <QPainterPath>

// Suit indexes of a standard deck: parity alternates the colour.
enum Suit { kClubs = 0, kDiamonds = 1, kSpades = 2, kHearts = 3 };

// The symbol centred on (0, 0), one unit high and at most one unit wide.
QPainterPath SuitPath(int suit);
bool IsRedSuit(int suit);
// The union of two shapes drawn in unit coordinates. Qt flattens curves to polygons for
// boolean operations with a fixed tolerance, so the work is done a thousand times larger to
// keep the curves smooth at any card size.
QPainterPath Unite(const QPainterPath& a, const QPainterPath& b);
QColor SuitColor(int suit);
