#include "OrderProps.h"

#include "Int32List.h"
#include "Message.h"

std::unique_ptr<BMessage> order_props::Encapsulate() const
{
	auto message = std::make_unique<BMessage>();
	message->AddBool("cyclesuits", cyclesuits);
	message->AddBool("cyclevalues", cyclevalues);
	AddInt32List(*message, "valuesteps", valuesteps);
	AddInt32List(*message, "suitsteps", suitsteps);
	return message;
}

void order_props::UnEncapsulate(const BMessage& message)
{
	message.FindBool("cyclesuits", &cyclesuits);
	message.FindBool("cyclevalues", &cyclevalues);
	valuesteps = FindInt32List(message, "valuesteps");
	suitsteps = FindInt32List(message, "suitsteps");
}
