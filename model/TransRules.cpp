#include "TransRules.h"

#include "Message.h"

TRANSRULES::TRANSRULES(const TRANSRULES& other)
    : enable(other.enable), behavior(other.behavior), mincards(other.mincards),
      maxcards(other.maxcards), orderingtype(other.orderingtype),
      ordering(other.ordering != nullptr ? std::make_unique<order_props>(*other.ordering) : nullptr)
{
}

TRANSRULES& TRANSRULES::operator=(const TRANSRULES& other)
{
	if (this != &other)
		*this = TRANSRULES(other);
	return *this;
}

std::unique_ptr<BMessage> TRANSRULES::Encapsulate() const
{
	auto message = std::make_unique<BMessage>();
	message->AddBool("enable", enable);
	message->AddInt32("behavior", behavior);
	message->AddInt32("mincards", mincards);
	message->AddInt32("maxcards", maxcards);
	// Unknown ordering types apply the rule's own record too, so they keep it in the message;
	// otherwise saving and reopening a layout would change how the rule plays.
	if (UsesOwnOrdering() && ordering != nullptr)
		message->AddMessage("ordering", ordering->Encapsulate().get());
	message->AddInt32("orderingtype", orderingtype);
	return message;
}

void TRANSRULES::UnEncapsulate(const BMessage& message)
{
	message.FindBool("enable", &enable);
	message.FindInt32("behavior", &behavior);
	message.FindInt32("mincards", &mincards);
	message.FindInt32("maxcards", &maxcards);
	BMessage nested;
	if (message.FindMessage("ordering", &nested) == B_OK) {
		auto record = std::make_unique<order_props>();
		record->UnEncapsulate(nested);
		ordering = std::move(record);
	}
	message.FindInt32("orderingtype", &orderingtype);
}

bool TRANSRULES::CountAllowed(int32 dragged, int32 pileCount) const
{
	const bool enough = mincards == -1 ? dragged == pileCount : dragged >= mincards;
	const bool notTooMany = maxcards == -1 || dragged <= maxcards;
	return enough && notTooMany;
}

bool TRANSRULES::UsesOwnOrdering() const
{
	return orderingtype != kOrderingNone && orderingtype != kOrderingOfSender
	       && orderingtype != kOrderingOfReceiver;
}

const order_props* TRANSRULES::EffectiveOrdering(const order_props* senderOrdering,
                                                 const order_props* receiverOrdering) const
{
	switch (orderingtype) {
	case kOrderingNone:
		return nullptr;
	case kOrderingOfSender:
		return senderOrdering;
	case kOrderingOfReceiver:
		return receiverOrdering;
	default:
		return ordering.get();
	}
}

bool TRANSRULES::operator==(const TRANSRULES& other) const
{
	const bool sameOrdering = ordering == nullptr || other.ordering == nullptr
	                              ? ordering == other.ordering
	                              : *ordering == *other.ordering;
	return enable == other.enable && behavior == other.behavior && mincards == other.mincards
	       && maxcards == other.maxcards && orderingtype == other.orderingtype && sameOrdering;
}
