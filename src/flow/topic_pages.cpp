/*
 * Lays a topic's cards out once in Start and afterwards only switches them on and off. Collect
 * fixes the card order, and a card's index divided by the page size gives its page, both when
 * placing and when showing it. ShowPage is the one place that changes the current page and
 * refreshes the cards, buttons and number, so the page handlers and the opening choice go through
 * it.
 */
#include "flow/topic_pages.h"

#include <algorithm>
#include <string>

#include "flow/card_handler.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

namespace talvo {

void TopicPages::Collect() {
    cards_.clear();
    Node* parent = cards.get();
    if (!parent) {
        LogError("TopicPages has no cards to lay out");
        return;
    }
    // Children without a CardHandler are left where they are and take up no slot.
    for (const auto& child : parent->Children())
        if (child->GetComponent<CardHandler>()) cards_.emplace_back(child.get());
}

void TopicPages::Start() {
    Collect();
    const int n = static_cast<int>(cards_.size());
    const int per = PerPage();
    // Rounds up, so 9 cards at 4 a page make 3 pages; with no cards there is still one page, which
    // keeps the clamp and the modulo in the paging valid.
    pages_ = std::max(1, (n + per - 1) / per);
    for (int i = 0; i < n; ++i) {
        Node* card = cards_[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        const int page = i / per, slot = i % per;
        // The last page may hold fewer cards, and its row is centred on its own count.
        const int inRow = std::min(per, n - page * per);
        RectTransform& rect = card->rect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = cardSize;
        // With cards 440 wide and spacing 24 the step is 464, so four cards sit at -696, -232, 232
        // and 696 from the row's centre, and a single card at 0.
        rect.anchoredPosition = {
            rowCentre.x +
                (static_cast<float>(slot) - static_cast<float>(inRow - 1) / 2) * (cardSize.x + spacing),
            rowCentre.y};
    }
    // Stays on the first page when no flow is selected or no card is bound to it.
    int first = 0;
    if (GameManager* game = GameManager::instance.get(); game && game->SelectedFlow())
        for (const Ref<Node>& card : cards_)
            if (Node* c = card.get())
                if (const CardHandler* handler = c->GetComponent<CardHandler>();
                    handler && handler->BoundFlow() == game->SelectedFlow())
                    first = PageOf(*c);
    ShowPage(first);
}

int TopicPages::PageOf(const Node& card) const {
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].get() == &card) return static_cast<int>(i) / PerPage();
    return -1;
}

void TopicPages::ShowPage(int page) {
    page_ = std::clamp(page, 0, pages_ - 1);
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (Node* card = cards_[i].get()) card->SetActive(static_cast<int>(i) / PerPage() == page_);
    for (const Ref<Node>& button : {nextPageButton, previousPageButton})
        if (Node* b = button.get()) b->SetActive(pages_ > 1);
    if (Text* number = pageNumber.get()) {
        number->text = std::to_string(page_ + 1) + " / " + std::to_string(pages_);
        number->node().SetActive(pages_ > 1);
    }
}

void TopicPages::NextPage() {
    ShowPage((page_ + 1) % pages_);
}

void TopicPages::PreviousPage() {
    // Adding pages_ first keeps the value from going negative: from page 0 of 3, (0 + 3 - 1) % 3
    // is page 2.
    ShowPage((page_ + pages_ - 1) % pages_);
}

}  // namespace talvo
