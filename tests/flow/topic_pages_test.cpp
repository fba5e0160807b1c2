// A topic screen lays its cards out in pages of one row, each row centred (the last one too),
// shows one page at a time, turns them round both ways, and shows its page buttons and the
// page's number only while there are several pages.

#include "flow/topic_pages.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/card_handler.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

// A test screen whose TopicPages looks for its cards among the canvas's children, where the two
// buttons, the number text and a plain picture sit as well.
struct Screen {
    explicit Screen(int cards) {
        for (int i = 0; i < cards; ++i) {
            Node& card =
                ui_scene::AddImage(canvas.node(), "Card" + std::to_string(i), {0, 0}, {10, 10}).node();
            // CardHandler is what sets a card apart from the other children; the list kept here
            // holds the cards in the order they were made, so an index in a test is the card's
            // place.
            card.AddComponent<CardHandler>();
            this->cards.push_back(&card);
        }
        // Counted as a card by mistake, this child would make a fifth in the four-card test and
        // bring a second page.
        ui_scene::AddImage(canvas.node(), "NotACard", {0, 0}, {10, 10});
        next = &ui_scene::AddImage(canvas.node(), "Next", {100, -450}, {100, 100}).node();
        previous = &ui_scene::AddImage(canvas.node(), "Previous", {-100, -450}, {100, 100}).node();
        number = &canvas.world().CreateNode("Number", &canvas.node()).AddComponent<Text>();
        pages = &canvas.node().AddComponent<TopicPages>();
        pages->cards = &canvas.node();
        // Four cards of 400 with gaps of 20 put neighbouring centres 420 apart, the step the
        // position test uses.
        pages->cardsPerPage = 4;
        pages->cardSize = {400, 600};
        pages->spacing = 20;
        pages->rowCentre = {0, -40};
        pages->nextPageButton = next;
        pages->previousPageButton = previous;
        pages->pageNumber = number;
        // The step comes after every field is set, so the component never runs a frame half
        // configured.
        tw.Step();
    }
    // Reads each card's own active switch and gives the indexes in rising order, so a result can
    // be compared with a plain list.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    TestWorld tw;
    // Must stay declared after `tw`: members are initialised in declaration order, and this
    // reference comes out of that world.
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    std::vector<Node*> cards;
    Node* next = nullptr;
    Node* previous = nullptr;
    Text* number = nullptr;
    TopicPages* pages = nullptr;
};

TEST(TopicPages, CardsGoInCentredRowsOfAPageEachTurnedRoundBothWays) {
    Screen s(10);
    // Ten cards at four a page fill two pages and leave two cards for a third.
    ASSERT_EQ(s.pages->PageCount(), 3);
    EXPECT_EQ(s.pages->page(), 0);
    EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(s.next->activeSelf());
    EXPECT_TRUE(s.previous->activeSelf());
    EXPECT_EQ(s.number->text, "1 / 3");
    // A full row from -630 to 630; the last page's two cards sit either side of the centre.
    const float step = 420;
    // Hidden cards are checked too: all pages have their places while only the first one shows.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const RectTransform& r = s.cards[static_cast<std::size_t>(i)]->rect();
        EXPECT_EQ(r.sizeDelta, (Vec2{400, 600}));
        // Card 0 gets (0 - 1.5) * 420 = -630; on the short page card 8 gets (0 - 0.5) * 420 = -210
        // and card 9 gets 210.
        float x =
            i < 8 ? (static_cast<float>(i % 4) - 1.5f) * step : (static_cast<float>(i % 4) - 0.5f) * step;
        EXPECT_FLOAT_EQ(r.anchoredPosition.x, x);
        EXPECT_FLOAT_EQ(r.anchoredPosition.y, -40);
        EXPECT_EQ(s.pages->PageOf(*s.cards[static_cast<std::size_t>(i)]), i / 4);
    }
    s.pages->PreviousPage();
    EXPECT_EQ(s.pages->page(), 2) << "before the first, the last";
    EXPECT_EQ(s.Shown(), (std::vector<int>{8, 9}));
    EXPECT_EQ(s.number->text, "3 / 3");
    s.pages->NextPage();
    EXPECT_EQ(s.pages->page(), 0) << "after the last, the first";
    s.pages->NextPage();
    EXPECT_EQ(s.Shown(), (std::vector<int>{4, 5, 6, 7}));
}

TEST(TopicPages, OneRowOfCardsIsOnePageWithoutPageButtons) {
    // One and four are the two ends of the single-page range; a fifth card would start a second
    // page.
    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        Screen s(n);
        EXPECT_EQ(s.pages->PageCount(), 1);
        EXPECT_EQ(s.Shown().size(), static_cast<std::size_t>(n));
        EXPECT_FALSE(s.next->activeSelf());
        EXPECT_FALSE(s.previous->activeSelf());
        EXPECT_FALSE(s.number->node().activeSelf());
        // With one page, turning wraps round to the same page, so no card may vanish.
        s.pages->NextPage();
        EXPECT_EQ(s.Shown().size(), static_cast<std::size_t>(n));
    }
}

}  // namespace
}  // namespace talvo
