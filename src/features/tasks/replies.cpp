/*
 * Handles the server's answers about tasks. Detail replies go into the task model and are then
 * drawn; gift replies add the rewards to the player's items and pull the task data again.
 */
#include "base/item_type.h"
#include "engine/sound.h"
#include "features/tasks/task_controller.h"
#include "net/reply_handlers.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "routes/city.h"

namespace {

void redrawTasks() {
    // The dialog may be closed, and then only the city is updated. Passing no type keeps the
    // player's tab.
    if (auto* dialog = getDialog<TaskController>()) dialog->convertType();
    routes::city::updateTask();
}

void takeRewards(ItemTriples rewards) {
    for (ItemTriple& reward : rewards) {
        // The id must be replaced before AddPropData reads the list, so that the soul counts for
        // the player's own lead.
        if (reward.type == ITEM_LEAD_SOUL) reward.id = qxdata::Heros().getMainID();
    }
    AddPropData(rewards);
    TaskModel().pullServerData();
    sound::playEffect("sound_ui_army_levelup");
}

}  // namespace

void registerTaskReplies(ReplyHandlers& handlers) {
    handlers.on<GetDailyTaskDetail>([](const GetDailyTaskDetail::Reply& reply) {
        TaskModel().syncServerDailyData(reply);
        redrawTasks();
    });
    handlers.on<GetMultiStepTaskDetail>([](const GetMultiStepTaskDetail::Reply& reply) {
        TaskModel().syncServerOtherData(reply);
        redrawTasks();
    });
    handlers.on<GetDailyTaskGift>([](const GetDailyTaskGift::Reply& reply) { takeRewards(reply.rewards); });
    handlers.on<GetMultiStepTaskGift>([](const GetMultiStepTaskGift::Reply& reply) { takeRewards({reply.reward}); });
}
