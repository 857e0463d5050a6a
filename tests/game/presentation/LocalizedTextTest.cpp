#include "game/presentation/LocalizedText.h"

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/scene/Entity.h"
#include "game/core/Database.h"

namespace {

using game::Database;
using game::LocalizedText;

class LocalizedTextTest : public testing_support::PresentationTest {
protected:
    LocalizedTextTest() { Database::Ensure(); }

    LocalizedText* Label(std::vector<std::string> texts, engine::Entity* parent = nullptr) {
        // The scope lasts until the function returns, so the text list is in place before the
        // label picks its first text. Without it the label could start up with an empty list.
        engine::World::ConstructionScope scope(world);
        auto* label = world.CreateEntity("Label", parent)->AddComponent<LocalizedText>();
        label->text = "authored";
        label->stringText = std::move(texts);
        return label;
    }
    Database& db() { return *Database::Instance(); }
};

TEST_F(LocalizedTextTest, FollowsTheLanguageWhileEnabled) {
    LocalizedText* label = Label({"开始", "Mulai"});
    EXPECT_EQ(label->text, "开始");  // language 0 texts are Chinese
    db().ChangeLanguage(1);
    EXPECT_EQ(label->text, "Mulai");

    // Scaled to nothing is still enabled: it changes at once.
    label->GetEntity().SetLocalScale(glm::vec3(0.0f));
    db().ChangeLanguage(0);
    EXPECT_EQ(label->text, "开始");

    // Inactive while the language changes: catches up when shown again.
    label->GetEntity().SetActivated(false);
    db().ChangeLanguage(1);
    EXPECT_EQ(label->text, "开始");
    label->GetEntity().SetActivated(true);
    EXPECT_EQ(label->text, "Mulai");
}

TEST_F(LocalizedTextTest, EmptyTextsKeepTheAuthoredText) {
    LocalizedText* label = Label({});
    db().ChangeLanguage(1);
    EXPECT_EQ(label->text, "authored");
}

TEST_F(LocalizedTextTest, SubscribedOnceHoweverOftenTheLanguageChanges) {
    LocalizedText* label = Label({"a", "b"});
    // The label is already subscribed when this count is taken, so it should be the same after
    // switching off and on, and one lower while off.
    const size_t before = db().changeLanguage.SubscriberCount();
    db().ChangeLanguage(1);
    db().ChangeLanguage(0);
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(db().changeLanguage.SubscriberCount(), before);
    label->SetEnabled(false);
    EXPECT_EQ(db().changeLanguage.SubscriberCount(), before - 1);
}

TEST_F(LocalizedTextTest, LeavesTheEventItJoinedEvenWhenAnotherDatabaseWentAway) {
    Database& database = db();
    // Destroying any database marks the class as shutting down; the registered one lives on.
    world.Destroy(&world.CreateEntity("Extra")->AddComponent<Database>()->GetEntity());
    world.RunFrame(FRAME);
    ASSERT_TRUE(Database::IsApplicationShuttingDown());
    LocalizedText* label = Label({"zh", "id"});
    const size_t with = database.changeLanguage.SubscriberCount();
    // The label has to unsubscribe although the class reports shutting down, or the surviving
    // database would keep a callback into freed memory.
    world.Destroy(&label->GetEntity());
    world.RunFrame(FRAME);
    EXPECT_EQ(database.changeLanguage.SubscriberCount(), with - 1);
    database.ChangeLanguage(1);  // must not reach the freed label
}

TEST_F(LocalizedTextTest, AnUnknownStoredLanguageNeverIndexesPastTheTexts) {
    db().currentLanguage = static_cast<game::Language>(7);
    LocalizedText* label = Label({"zh", "id"});
    // Index 7 is limited to the last entry: index 1 for two texts, index 0 for a single one.
    EXPECT_EQ(label->text, "id");
    LocalizedText* single = Label({"only"});
    EXPECT_EQ(single->text, "only");
}

}  // namespace
