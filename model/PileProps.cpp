#include "PileProps.h"

#include "Int32List.h"
#include "Message.h"

namespace {

template <typename Record>
bool SameRecord(const std::unique_ptr<Record>& a, const std::unique_ptr<Record>& b)
{
	if (a == nullptr || b == nullptr)
		return a == b;
	return *a == *b;
}

// A nested message replaces the sub-record with a fresh one filled from it; without the
// nested message the sub-record is removed.
template <typename Record>
void ReadSubRecord(const BMessage& message, const char* name, std::unique_ptr<Record>& record)
{
	BMessage nested;
	if (message.FindMessage(name, &nested) != B_OK) {
		record.reset();
		return;
	}
	record = std::make_unique<Record>();
	record->UnEncapsulate(nested);
}

} // namespace

std::unique_ptr<BMessage> pile_props::Encapsulate() const
{
	auto message = std::make_unique<BMessage>();
	message->AddString("IDstring", IDstring);
	message->AddString("dealstring", dealstring);
	message->AddInt32("req_orient", req_orient);
	message->AddBool("flip_to_orient", flip_to_orient);
	message->AddPoint("offsetup", offsetup);
	message->AddPoint("offsetdown", offsetdown);
	AddInt32List(*message, "emptyacceptvalue", emptyacceptvalue);
	AddInt32List(*message, "emptyacceptsuit", emptyacceptsuit);
	message->AddBool("emptyonwin", emptyonwin);
	message->AddInt32("ptaddcards", ptaddcards);
	message->AddInt32("ptremovecards", ptremovecards);
	if (popping != nullptr)
		message->AddMessage("popping", popping->Encapsulate().get());
	if (ordering != nullptr)
		message->AddMessage("ordering", ordering->Encapsulate().get());
	return message;
}

void pile_props::UnEncapsulate(const BMessage& message)
{
	message.FindString("IDstring", &IDstring);
	message.FindString("dealstring", &dealstring);
	message.FindInt32("req_orient", &req_orient);
	message.FindBool("flip_to_orient", &flip_to_orient);
	message.FindPoint("offsetup", &offsetup);
	message.FindPoint("offsetdown", &offsetdown);
	message.FindBool("emptyonwin", &emptyonwin);
	message.FindInt32("ptaddcards", &ptaddcards);
	message.FindInt32("ptremovecards", &ptremovecards);
	emptyacceptvalue = FindInt32List(message, "emptyacceptvalue");
	emptyacceptsuit = FindInt32List(message, "emptyacceptsuit");
	ReadSubRecord(message, "popping", popping);
	ReadSubRecord(message, "ordering", ordering);
}

bool pile_props::operator==(const pile_props& other) const
{
	return IDstring == other.IDstring && dealstring == other.dealstring
	       && req_orient == other.req_orient && flip_to_orient == other.flip_to_orient
	       && offsetup == other.offsetup && offsetdown == other.offsetdown
	       && emptyacceptvalue == other.emptyacceptvalue && emptyacceptsuit == other.emptyacceptsuit
	       && emptyonwin == other.emptyonwin && ptaddcards == other.ptaddcards
	       && ptremovecards == other.ptremovecards && SameRecord(popping, other.popping)
	       && SameRecord(ordering, other.ordering);
}
