// PILE: a pile of cards on the play field, the unit every layout is made of.
//
// A pile is a view that owns its properties (pile_props) and stacks its cards as child views:
// child 0 is the bottom card at (0, 0), and each further card lies at the card beneath it plus
// that card's offset, `offsetup` when it is face up and `offsetdown` when it is face down. The
// pile's frame is its size when empty plus the sum of those offsets, so a pile made while a
// deck is loaded (one card in size) just covers its cards. An empty pile draws the deck's
// empty marker.
//
// What all piles share lives in the class: the current deck, the three markers of its deck
// file, the rule table with the pile order that indexes it (a pile's table index is its place
// in construction order among the piles that exist, which is also its place among the play
// field's children), whether layout editing is on, and the editor windows. Nothing here owns
// the deck or the markers: the application does and hands them over (Set_Deck, Set_Markers).
//
// A card drag dropped on a pile or one of its cards reaches the pile as kCardsDropped. The
// pile gathers the rule between the two piles, both piles' properties, its top card and the
// dragged cards, asks DecideDrop (model/DropDecision.h), and then moves the cards or beeps.
//
// In layout editing a secondary click on a pile opens its pop-up (Copy, Move, Edit, Delete);
// Copy and Move arm the pile, and the next press on it drags a copy or the pile itself to
// its new place (PileEditing.cpp). The editor windows are reached through PileEditors.h.
//
// Everything here runs on the main window's thread, or with the main window locked.
#pragma once

#include "PileEditors.h"
#include "PileProps.h"
#include "PlayCodes.h"
#include "RuleTable.h"
#include "View.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class BBitmap;
class BLooper;
class BPopUpMenu;
class CARD;
class DECK;
struct card_data;

class PILE : public BView {
public:
	// A pile at `frame` (play-field coordinates) with those properties. The pile takes its
	// place in the rule table; when the table is full it beeps and stays out of it, so a
	// caller that must not make such a pile asks CanAddPile first.
	PILE(BRect frame, std::unique_ptr<pile_props> props);
	// A pile rebuilt from its archive (see Archive): its properties, and its top-left corner
	// from "frame". With a deck loaded it is one card in size, whatever size was stored;
	// without one it takes the stored size, or that of a new pile when none usable is stored.
	explicit PILE(BMessage* archive);
	// Leaves the rule table and the editors' lists; the cards go with the view.
	~PILE() override;

	// A pile from an archive whose "class" is "PILE"; none for any other archive, and none
	// when the rule table is full.
	static BArchivable* Instantiate(BMessage* archive);
	// The view's own fields, then "class" ("PILE"), "pile props" and "frame". Always B_OK.
	status_t Archive(BMessage* into, bool deep = true) const override;

	// Drops of cards, the rule table's requests, the properties from the Pile Editor, the
	// commands of the pop-up and the save requests; every other message is ignored.
	void MessageReceived(BMessage* message) override;
	void Draw(BRect updateRect) override;
	// In play a click on a pile's free area does nothing. In layout editing an armed Copy or
	// Move starts its drag, and otherwise a secondary click opens the pile's pop-up.
	void MouseDown(BPoint where) override;

	// Deals the pile's cards of a new game from the deal cursor of the current deck, as its
	// deal string says (DealString.h), stopping at the end of the deck.
	void Deal();
	// Lays a card on top of this pile, taking it from the pile it lies on first. A card that
	// arrives from a pile (this one included) is turned to `req_orient` when `flip_to_orient`
	// is set; a new card keeps its side.
	void AddCard(CARD* card);
	// Takes a card out of this pile without destroying it. Only the card directly above moves,
	// into the gap; callers take a group out from its lowest card up.
	void RemoveCard(CARD* card);
	// Removes and destroys every card; the pile is back to its size when empty.
	void Clear();
	// A new game in `piles`, in that order: the same cards, sides and frames as Clear and then
	// Deal on each pile, but the card views already on the field are kept and given the new
	// records, so that a deal into piles that hold as many cards as it asks builds no view.
	static void DealNewGame(const std::vector<PILE*>& piles);

	const pile_props& Props() const { return *props; }
	// The pile's pop-up menu "StackPile Pop-up": Copy, Move, Edit, Delete.
	BPopUpMenu* PopUp() const;
	// Whether the pile is one of the Pile Editor's targets (its "Edit" item is marked).
	bool IsEditTarget() const { return edittarget; }
	int32 CountCards() const { return CountChildren(); }
	CARD* CardAt(int32 index) const;
	// The top card, or none when the pile is empty.
	CARD* TopCard() const;
	// The card test (model/DropDecision.h) on two card views: whether `card` may be laid on
	// `beneath` (none for an empty pile) under `ordering`, in a pile of properties `pile`.
	static bool cardmatch(const CARD* beneath, const CARD* card, const order_props* ordering,
	                      const pile_props* pile);

	// The class-wide state.
	static void Set_Deck(DECK* deck);
	static DECK* Deck() { return thedeck; }
	// The three markers of the current deck's file; only `empty` is drawn.
	static void Set_Markers(const BBitmap* empty, const BBitmap* cont, const BBitmap* stop);
	static const BBitmap* EmptyMarker() { return empty; }
	static int16 NumPiles() { return allrules.NumPiles(); }
	static bool CanAddPile() { return allrules.CanAddPile(); }
	static const RuleTable& Rules() { return allrules; }
	// The pile of a table index, or none.
	static PILE* PileAt(int32 index);
	// Counts the deals, the clearings and the piles destroyed. A drag carries the count at its
	// start, and a drop whose count is old is ignored: its cards may be other cards by now,
	// in the same views.
	static int32 DealSerial() { return dealserial; }
	static bool IsEditing() { return editing != 0; }
	// The window that rule requests are answered to, none while no rule editor exists.
	static void Set_RuleEditor(BLooper* editor) { reditor = editor; }
	// How the editors are built on first use (see PileEditors.h).
	static void Set_EditorMakers(EditorMakers makers);
	// An editor whose window goes away: no pile reaches it afterwards.
	static void Forget_Editor(const PileEditorLink* editor);
	static void Forget_Editor(const RuleEditorLink* editor);
	static PileEditorLink* PileEditor() { return peditor; }
	static RuleEditorLink* RuleEditor() { return ruleeditor; }

	// Enters or leaves an edit mode (kEditLayout or kEditRules) for the piles of the play
	// field that starts with `first` (none when it is empty). Layout editing sets the editing
	// flag. Entering either mode makes its editor when there is none yet, empties every pile
	// and posts the layout data (kLayoutData) to the editor before showing it; leaving it
	// empties the editor, unmarks the Pile Editor's targets, hides the editor and redraws the
	// play field.
	static void Set_Editing(uint32 code, bool on, PILE* first);

	// What a screen reader is told of the pile and its cards (PileAccessible.cpp): the pile is
	// a list named by its ID, or by its place when the ID is empty, described by its count and
	// top card ("12 cards, top: queen of hearts", "empty"); each card is an item named by its
	// card when face up and "face down" otherwise.
	std::string AccessibleName() const override;
	std::string AccessibleDescription() const override;
	std::string AccessibleNameOfChild(const BView* child) const override;
	accessible_role AccessibleRole() const override;
	// What a screen reader calls one of the pile's cards, or a card of any pile.
	static std::string NameOf(const CARD* card);

private:
	void construction_helper(std::unique_ptr<pile_props> pileProps);

	// The pile's side of editing (PileEditing.cpp).
	void _TellEditorsAdded();
	void _TellEditorsRemoved(int32 index);
	void _TellEditorsRenamed();
	void _EditCommand(BMessage* message);
	void _ToggleEditTarget();
	void _StartCopyDrag(BPoint where);
	void _StartMoveDrag(BPoint where);
	BRect _DragOutline(BPoint where) const;
	void _OpenPopUp(BPoint where);
	void _MoveDropped(BMessage* message);
	static void _EnterEditing(uint32 code, PILE* first);
	static void _LeaveEditing(uint32 code, PILE* first);
	static BWindow* _EditorWindowFor(uint32 code);

	void _CardsDropped(BMessage* message);
	// The drop's group as this pile must see it: every card pointer a card of the sending
	// pile, in order from the picked card up to its top. False for a drag whose cards or pile
	// changed or went away before the release.
	bool _GroupOf(const BMessage& message, PILE** from, std::vector<CARD*>* cards) const;
	void _ApplyProps(BMessage* message);
	void _RuleSave(BMessage* message);
	void _SaveInto(BMessage* message, bool deep) const;

	// The records this pile's deal string takes from the deal cursor, with their sides.
	std::vector<std::pair<card_data*, bool>> _DrawDeal();
	// How many cards the deal string asks for, at most `limit`.
	int32 _DealCount(int32 limit) const;
	// Takes cards from the top until `keep` are left, into `spare`.
	void _ShedTo(int32 keep, std::vector<CARD*>* spare);
	// The sum of the offsets of every card but the top one: how far the stack reaches.
	BPoint _StackedOffsets() const;
	// Lays the cards out again from the bottom, as AddCard would have, after their sides
	// changed; `before` is what _StackedOffsets said before the change.
	void _Restack(BPoint before);

	// The offset a card lying on `card` takes.
	BPoint _OffsetAbove(const CARD* card) const;
	// Turns a card that arrived from a pile to the side this pile asks for.
	void _TurnOnArrival(CARD* card) const;

	bool edittarget = false;
	int32 pendingaction = kPendingNone;
	std::unique_ptr<pile_props> props;
	// Made at its first use, so that a layout of many piles opens and closes without a menu
	// for each; see PopUp().
	mutable std::unique_ptr<BPopUpMenu> popup;

	static inline const BBitmap* empty = nullptr;
	static inline const BBitmap* cont = nullptr;
	static inline const BBitmap* stop = nullptr;
	static inline DECK* thedeck = nullptr;
	static inline RuleTable allrules;
	static inline int32 editing = 0;
	static inline int32 dealserial = 0;
	static inline PileEditorLink* peditor = nullptr;
	static inline RuleEditorLink* ruleeditor = nullptr;
	// Where the answers to rule requests go: the rule editor's window.
	static inline BLooper* reditor = nullptr;
	static inline EditorMakers makers;
};
