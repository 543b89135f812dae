// A picture of a whole deck for looking at it: the faces in rows by suit, then the back and the
// three pile markers, on the green of the table.
#pragma once

#include "Deck.h"

#include <QImage>

QImage ContactSheet(const DECK& deck, const DECK::Markers& markers, const BBitmap& back, int scale);
