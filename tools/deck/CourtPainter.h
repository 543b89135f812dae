// The court cards (jack, queen, king): a framed, double-headed panel with the rank's head-dress,
// its letter and the suit, tinted per rank so the three are told apart at a glance.
#pragma once

#include <QRectF>

class QPainter;

// value 10 jack, 11 queen, 12 king.
void DrawCourt(QPainter& painter, QRectF panel, int suit, int value);
