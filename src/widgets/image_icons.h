#pragma once

#include "base/found.h"
#include "engine/widgets/widget.h"

struct EnemyRecord;
struct PreviewEnemy;

// Ready-made icons that are drawn into an image of a layout, in place of its children. They fill its size, if it has
// one.
using IconImage = const Weak<ImageView>&;

Record<EnemyRecord> enemyRecordOf(const PreviewEnemy& enemy);
void setMonsterIcon(IconImage image, const PreviewEnemy& enemy, double scale = 1);  // a boss is a fifth larger
void setMonsterIconWithTip(IconImage image, const PreviewEnemy& enemy, double scale = 1);
// The stake of the horse race: its picture alone, and with its tip.
void setStakePicture(IconImage image);
void setHorseIcon(IconImage image, double scale = 0.7);

void setSkillIcon(IconImage image, int skillId, double scale = 1, bool grey = false);
void setSkillIcon2(IconImage image, int skillId, double scale = 1, bool grey = false);  // greys only the frame

enum class HeroState { Owned, Initial };
void setBodyIcon(IconImage image, int cardId, double scale = 1, HeroState source = HeroState::Owned);  // a whole card

// While it is pressed, the image bounces and shows the item's tip beside the point.
void addBigIconTouch(const Weak<Widget>& image, int id, int type, Vec2 point);

namespace PropInterface {

// An untouchable icon around its origin; only materials, heroes, souls and war-god pills are framed.
Widget* GetHeadIcon(int type, int id);

}  // namespace PropInterface
