#include "Int32List.h"

#include "Message.h"

void AddInt32List(BMessage& message, const char* name, const std::vector<int32>& list)
{
	for (int32 value : list)
		message.AddInt32(name, value);
}

std::vector<int32> FindInt32List(const BMessage& message, const char* name)
{
	std::vector<int32> list;
	int32 value;
	for (int32 index = 0; message.FindInt32(name, index, &value) == B_OK; index++)
		list.push_back(value);
	return list;
}
