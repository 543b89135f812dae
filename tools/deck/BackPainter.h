// The card back: a deep blue lattice inside a white border, the same card shape as the faces.
#pragma once

#include <QImage>

class CardPainter;

QImage DrawBack(const CardPainter& card);
