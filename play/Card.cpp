#include "Card.h"

#include "CardImage.h"
#include "Message.h"
#include "Pile.h"
#include "PlayCodes.h"

namespace {

// What the view paints under a later redraw of a card: nothing, since the card's corners are
// transparent and the table must show through them.
constexpr rgb_color kCardViewColor = make_color(200, 200, 150, 0);

BRect CardFrame(const card_data* data)
{
	return BRect(0, 0, data->width, data->height);
}

} // namespace

CARD::CARD(card_data* data, bool faceup)
    : BView(CardFrame(data), "card view", B_FOLLOW_NONE, B_WILL_DRAW), fData(data), fFaceUp(faceup)
{
	SetViewColor(B_TRANSPARENT_COLOR);
	// A play field holds a hundred cards or more; its piles draw them, which keeps resizing,
	// dealing and opening a layout from handling a widget for each.
	SetDrawnByParent(true);
}

CARD::~CARD() = default;

void CARD::Draw(BRect updateRect)
{
	if (!Bounds().Contains(updateRect))
		return;
	SetViewColor(kCardViewColor);
	DrawCardImage(this, fFaceUp ? fData->face : fData->back, fData->width, fData->height,
	              _Covered());
}

// In a fanned pile most of each card lies under the next one; drawing it there would only be
// painted over. What the next card hides for certain is its opaque part on either side, so
// turning it over never shows a part of this card that was not drawn.
BRect CARD::_Covered() const
{
	const auto* above = dynamic_cast<const CARD*>(NextSibling());
	if (above == nullptr)
		return BRect();
	const card_data& record = *above->fData;
	const OpaqueCardBands face = OpaqueCardPart(record.face, record.width, record.height);
	const OpaqueCardBands back = OpaqueCardPart(record.back, record.width, record.height);
	// Of the two bands, the one that hides more of this card: across for a pile fanned up or
	// down, down for one fanned sideways. Either way the card shows one strip, not the thin
	// slivers beside a cover inset on every side.
	const BRect own = Bounds();
	const auto hidden = [&](BRect a, BRect b) {
		if (!a.IsValid() || !b.IsValid())
			return BRect();
		BRect cover = a & b;
		if (!cover.IsValid())
			return BRect();
		cover.OffsetBy(above->Frame().left - Frame().left, above->Frame().top - Frame().top);
		return cover & own;
	};
	const auto area = [](BRect r) { return r.IsValid() ? (r.Width() + 1) * (r.Height() + 1) : 0; };
	const BRect across = hidden(face.across, back.across);
	const BRect down = hidden(face.down, back.down);
	return area(across) >= area(down) ? across : down;
}

void CARD::MouseDown(BPoint where)
{
	BMessage drag;
	BRect outline;
	if (DragFor(where, &drag, &outline))
		DragMessage(&drag, outline);
}

card_data CARD::get_data() const
{
	card_data copy = *fData;
	copy.face = nullptr;
	copy.back = nullptr;
	return copy;
}

void CARD::SetFaceUp(bool faceup)
{
	if (faceup == fFaceUp)
		return;
	fFaceUp = faceup;
	Invalidate();
}

void CARD::SetRecord(card_data* data, bool faceup)
{
	// The shuffle exchanges the records inside the deck, so the same record may now be another
	// card: the view is always drawn again.
	if (data->width != fData->width || data->height != fData->height)
		ResizeTo(data->width, data->height);
	fData = data;
	fFaceUp = faceup;
	Invalidate();
}

PILE* CARD::Pile() const
{
	return dynamic_cast<PILE*>(Parent());
}

bool CARD::DragFor(BPoint where, BMessage* message, BRect* outline) const
{
	PILE* pile = Pile();
	if (pile == nullptr)
		return false;
	const BPoint inPile = ConvertToParent(where);
	message->MakeEmpty();
	message->what = kCardsDropped;
	message->AddInt32("numcards in pile", pile->CountChildren());
	message->AddPointer("from", pile);
	message->AddInt32("deal", PILE::DealSerial());

	// Cards are added bottom first, so a later sibling lies over an earlier one: walk up while
	// the next card still lies under the press.
	const BView* bottom = this;
	for (const BView* next = bottom->NextSibling();
	     next != nullptr && next->Frame().Contains(inPile); next = next->NextSibling())
		bottom = next;

	BRect group = bottom->Frame();
	int32 dragged = 0;
	for (const BView* card = bottom; card != nullptr; card = card->NextSibling()) {
		message->AddPointer("card", card);
		group = group | card->Frame();
		dragged++;
	}
	message->AddInt32("numcards dragged", dragged);
	*outline = ConvertFromParent(group);
	return true;
}
