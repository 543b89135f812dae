// The shape of a message for tests: its fields in order of first adding, each with its type
// and value count.
#pragma once

#include "Message.h"

#include <ostream>
#include <string>
#include <vector>

struct FieldShape {
	std::string name;
	type_code type;
	int32 count;

	bool operator==(const FieldShape&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FieldShape& field)
{
	const char code[] = {char(field.type >> 24), char(field.type >> 16), char(field.type >> 8),
	                     char(field.type), '\0'};
	return out << '"' << field.name << "\" " << code << " x" << field.count;
}

inline std::vector<FieldShape> FieldsOf(const BMessage& message)
{
	std::vector<FieldShape> fields;
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++)
		fields.push_back({name, type, count});
	return fields;
}
