#include "Commands.h"

#include "ContactSheet.h"
#include "Deck.h"
#include "DeckImages.h"
#include "Resources.h"
#include "SvgDeckImporter.h"

#include <cstdio>
#include <optional>

namespace {

constexpr int kDefaultWidth = 71;
constexpr int kDefaultHeight = 96;

int Fail(const QString& file, const std::string& reason)
{
	std::fprintf(stderr, "pelkor-deck: %s: %s\n", qPrintable(file), reason.c_str());
	return 1;
}

// Takes "--name VALUE" out of arguments; nullopt when absent, an empty string when the value
// is missing.
std::optional<QString> TakeOption(QStringList& arguments, const QString& name)
{
	qsizetype at = arguments.indexOf(name);
	if (at < 0)
		return std::nullopt;
	QString value = at + 1 < arguments.size() ? arguments[at + 1] : QString();
	arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
	return value;
}

std::optional<int> ParseSide(const QString& text)
{
	bool ok = false;
	int side = text.toInt(&ok);
	if (!ok || side < 1 || side > kMaxCardSide)
		return std::nullopt;
	return side;
}

// "71x96".
std::optional<QSize> ParseSize(const QString& text)
{
	QStringList parts = text.split('x');
	if (parts.size() != 2)
		return std::nullopt;
	auto width = ParseSide(parts[0]), height = ParseSide(parts[1]);
	if (!width || !height)
		return std::nullopt;
	return QSize(*width, *height);
}

} // namespace

int Usage()
{
	std::fputs("usage: pelkor-deck draw [--size WxH] OUT\n"
	           "       pelkor-deck import-svg [--height H] SVG OUT\n"
	           "       pelkor-deck info FILE\n"
	           "       pelkor-deck sheet FILE PNG [--scale N]\n",
	           stderr);
	return 1;
}

int RunDraw(const QStringList& given)
{
	QStringList arguments = given;
	QSize size(kDefaultWidth, kDefaultHeight);
	if (auto text = TakeOption(arguments, "--size")) {
		auto parsed = ParseSize(*text);
		if (!parsed)
			return Fail(*text, "not a card size such as 71x96 (each side 1 to 2048)");
		size = *parsed;
	}
	if (arguments.size() != 1)
		return Usage();
	if (Outcome written = WriteDeckFile(DrawStandardDeck(size), arguments[0].toStdString());
	    !written)
		return Fail(arguments[0], written.Reason());
	return 0;
}

int RunImportSvg(const QStringList& given)
{
	QStringList arguments = given;
	int height = kDefaultHeight;
	if (auto text = TakeOption(arguments, "--height")) {
		auto parsed = ParseSide(*text);
		if (!parsed)
			return Fail(*text, "not a card height (1 to 2048)");
		height = *parsed;
	}
	if (arguments.size() != 2)
		return Usage();
	auto deck = ImportSvgDeck(arguments[0].toStdString(), height);
	if (!deck)
		return Fail(arguments[0], deck.Reason());
	if (Outcome written = WriteDeckFile(deck.Value(), arguments[1].toStdString()); !written)
		return Fail(arguments[1], written.Reason());
	return 0;
}

int RunInfo(const QStringList& arguments)
{
	if (arguments.size() != 1)
		return Usage();
	BResources resources;
	if (Outcome opened = resources.SetTo(arguments[0].toStdString()); !opened)
		return Fail(arguments[0], opened.Reason());
	// The listing comes even for a file that is no usable deck: it shows what is missing.
	auto deck = DECK::Load(resources, nullptr, nullptr, nullptr);
	if (deck) {
		deck_info info = deck.Value()->get_info();
		std::printf("%s: %d suits x %d values, cards %g x %g pixels\n", qPrintable(arguments[0]),
		            int(info.numsuits), int(info.numvalues), double(info.cardwidth),
		            double(info.cardheight));
	}
	std::printf("%d resources:\n", int(resources.CountResources()));
	for (const BResources::Info& resource : resources.ResourceInfos())
		std::printf("  %-12s %8zu bytes\n", ResourceName(resource.type, resource.id).c_str(),
		            resource.size);
	std::fflush(stdout);
	if (!deck)
		return Fail(arguments[0], "not a usable deck: " + deck.Reason());
	return 0;
}

int RunSheet(const QStringList& given)
{
	QStringList arguments = given;
	int scale = 1;
	if (auto text = TakeOption(arguments, "--scale")) {
		scale = text->toInt();
		if (scale < 1 || scale > 8)
			return Fail(*text, "not a scale from 1 to 8");
	}
	if (arguments.size() != 2)
		return Usage();
	BResources resources;
	if (Outcome opened = resources.SetTo(arguments[0].toStdString()); !opened)
		return Fail(arguments[0], opened.Reason());
	DECK::Markers markers;
	auto deck = DECK::Load(resources, &markers.empty, &markers.cont, &markers.stop);
	if (!deck)
		return Fail(arguments[0], "not a usable deck: " + deck.Reason());
	const BBitmap& back = *deck.Value()->Cards()[0].back;
	QImage sheet = ContactSheet(*deck.Value(), markers, back, scale);
	if (!sheet.save(arguments[1], "png"))
		return Fail(arguments[1], "the picture could not be written");
	return 0;
}
