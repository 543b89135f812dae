// Flattening and unflattening the message of a 100-pile layout (10,000 rules, 100 pile
// archives), against the same content as a CBOR tree (Qt's encoder and decoder) and against a
// plain copy of the flattened bytes, the floor no reader can beat. The ratios are printed after
// the runs.
#include "Message.h"
#include "RatioReporter.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32 kPiles = 100;

// Builds a message and the equivalent CBOR map (name -> array of values) side by side.
class Twin {
public:
	explicit Twin(uint32 what = 0) : message(what), fWhat(what) {}

	void Bool(const char* name, bool value)
	{
		message.AddBool(name, value);
		_Add(name, QCborValue(value));
	}
	void Int16(const char* name, int16 value)
	{
		message.AddInt16(name, value);
		_Add(name, QCborValue(value));
	}
	void Int32(const char* name, int32 value)
	{
		message.AddInt32(name, value);
		_Add(name, QCborValue(value));
	}
	void String(const char* name, const char* value)
	{
		message.AddString(name, value);
		_Add(name, QCborValue(QString::fromUtf8(value)));
	}
	void Point(const char* name, BPoint value)
	{
		message.AddPoint(name, value);
		_Add(name, QCborArray{value.x, value.y});
	}
	void Rect(const char* name, BRect value)
	{
		message.AddRect(name, value);
		_Add(name, QCborArray{value.left, value.top, value.right, value.bottom});
	}
	void Message(const char* name, Twin& nested)
	{
		message.AddMessage(name, &nested.message);
		_Add(name, nested.Map());
	}

	QCborMap Map() const
	{
		QCborMap map;
		map.insert(QStringLiteral("what"), qint64(fWhat));
		for (const auto& [name, values] : fFields)
			map.insert(name, values);
		return map;
	}

	BMessage message;

private:
	void _Add(const char* name, const QCborValue& value)
	{
		QString key = QString::fromUtf8(name);
		for (auto& [fieldName, values] : fFields) {
			if (fieldName == key) {
				values.append(value);
				return;
			}
		}
		fFields.emplace_back(key, QCborArray{value});
	}

	uint32 fWhat;
	std::vector<std::pair<QString, QCborArray>> fFields;
};

// A fixed pseudo-random sequence, so every run builds the same layout.
class Sequence {
public:
	uint32 Next()
	{
		fState = fState * 1664525u + 1013904223u;
		return fState >> 8;
	}

private:
	uint32 fState = 12345;
};

Twin Ordering(Sequence& random)
{
	Twin ordering;
	ordering.Bool("cyclesuits", random.Next() % 2 == 0);
	ordering.Bool("cyclevalues", random.Next() % 2 == 0);
	for (uint32 i = 0, n = 1 + random.Next() % 3; i < n; i++)
		ordering.Int32("valuesteps", int32(random.Next() % 3) - 1);
	for (uint32 i = 0, n = 1 + random.Next() % 3; i < n; i++)
		ordering.Int32("suitsteps", int32(random.Next() % 4));
	return ordering;
}

Twin Rule(Sequence& random)
{
	Twin rule;
	rule.Bool("enable", random.Next() % 3 != 0);
	rule.Int32("behavior", FourCC("UFCD"));
	rule.Int32("mincards", 1);
	rule.Int32("maxcards", int32(random.Next() % 13 + 1));
	if (random.Next() % 4 == 0) {
		Twin ordering = Ordering(random);
		rule.Message("ordering", ordering);
		rule.Int32("orderingtype", FourCC("OSme"));
	}
	return rule;
}

Twin Pile(Sequence& random, int32 index)
{
	Twin props;
	std::string id = "pile " + std::to_string(index);
	props.String("IDstring", id.c_str());
	props.String("dealstring", "d4u1");
	props.Int32("req_orient", 371);
	props.Bool("flip_to_orient", true);
	props.Point("offsetup", BPoint(0, 18));
	props.Point("offsetdown", BPoint(0, 6));
	for (int32 value : {12, 0})
		props.Int32("emptyacceptvalue", value);
	for (int32 suit : {0, 1, 2, 3})
		props.Int32("emptyacceptsuit", suit);
	props.Bool("emptyonwin", false);
	props.Int32("ptaddcards", 5);
	props.Int32("ptremovecards", -5);
	if (random.Next() % 2 == 0) {
		Twin ordering = Ordering(random);
		props.Message("ordering", ordering);
	}
	Twin pile;
	pile.String("class", "PILE");
	pile.Message("pile props", props);
	float x = float(index % 10) * 80, y = float(index / 10) * 110;
	pile.Rect("frame", BRect(x, y, x + 71, y + 96));
	return pile;
}

struct Layout {
	BMessage message;
	QCborMap cbor;
};

const Layout& TheLayout()
{
	static const Layout layout = [] {
		Sequence random;
		Twin top;
		top.Int16("numpiles", kPiles);
		for (int32 i = 0; i < kPiles * kPiles; i++) {
			Twin rule = Rule(random);
			top.Message("rule", rule);
		}
		for (int32 i = 0; i < kPiles; i++) {
			Twin pile = Pile(random, i);
			top.Message("Pile", pile);
		}
		return Layout{top.message, top.Map()};
	}();
	return layout;
}

const std::vector<char>& TheBytes()
{
	static const std::vector<char> bytes = TheLayout().message.Flatten();
	return bytes;
}

const QByteArray& TheCbor()
{
	static const QByteArray bytes = QCborValue(TheLayout().cbor).toCbor();
	return bytes;
}

void SetBytes(benchmark::State& state, size_t size)
{
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_Flatten(benchmark::State& state)
{
	const BMessage& message = TheLayout().message;
	for (auto _ : state) {
		std::vector<char> bytes = message.Flatten();
		benchmark::DoNotOptimize(bytes.data());
	}
	SetBytes(state, TheBytes().size());
}

void BM_Unflatten(benchmark::State& state)
{
	const std::vector<char>& bytes = TheBytes();
	for (auto _ : state) {
		BMessage message;
		if (message.Unflatten(bytes.data(), bytes.size()) != B_OK)
			state.SkipWithError("Unflatten failed");
		benchmark::DoNotOptimize(&message);
	}
	SetBytes(state, bytes.size());
}

void BM_CborEncode(benchmark::State& state)
{
	QCborValue value(TheLayout().cbor);
	for (auto _ : state) {
		QByteArray bytes = value.toCbor();
		benchmark::DoNotOptimize(bytes.data());
	}
	SetBytes(state, size_t(TheCbor().size()));
}

void BM_CborDecode(benchmark::State& state)
{
	const QByteArray& bytes = TheCbor();
	for (auto _ : state) {
		QCborValue value = QCborValue::fromCbor(bytes);
		benchmark::DoNotOptimize(&value);
	}
	SetBytes(state, size_t(bytes.size()));
}

void BM_Memcpy(benchmark::State& state)
{
	const std::vector<char>& bytes = TheBytes();
	std::vector<char> copy(bytes.size());
	for (auto _ : state) {
		std::memcpy(copy.data(), bytes.data(), bytes.size());
		benchmark::DoNotOptimize(copy.data());
		benchmark::ClobberMemory();
	}
	SetBytes(state, bytes.size());
}

BENCHMARK(BM_Flatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unflatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CborEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CborDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	std::printf("Layout: %zu bytes flattened, %lld bytes as CBOR\n", TheBytes().size(),
	            static_cast<long long>(TheCbor().size()));
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	std::printf("Ratios (time / time):\n");
	reporter.PrintRatio("Flatten / CBOR encode", "BM_Flatten", "BM_CborEncode", "goal < 1");
	reporter.PrintRatio("Unflatten / CBOR decode", "BM_Unflatten", "BM_CborDecode", "goal < 1");
	reporter.PrintRatio("Unflatten / memcpy", "BM_Unflatten", "BM_Memcpy", "goal < 20");
	reporter.PrintRatio("Flatten / memcpy", "BM_Flatten", "BM_Memcpy", "for reference");
	return 0;
}
