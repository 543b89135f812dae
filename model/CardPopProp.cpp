#include "CardPopProp.h"

#include "Message.h"

std::unique_ptr<BMessage> card_pop_prop::Encapsulate() const
{
	auto message = std::make_unique<BMessage>();
	message->AddInt32("numtimes", numtimes);
	message->AddInt32("numcards", numcards);
	message->AddString("toID", toID);
	return message;
}

void card_pop_prop::UnEncapsulate(const BMessage& message)
{
	message.FindInt32("numtimes", &numtimes);
	message.FindInt32("numcards", &numcards);
	message.FindString("toID", &toID);
}
