#pragma once

// The layouts that are asked for by name, by folder.
namespace common::res {

using Path = const char*;

inline constexpr Path bag_layer_json_res = "ui_main/BagLayer";
inline constexpr Path box_layer_json_res = "ui_main/BoxScene";
inline constexpr Path create_role_json_res = "ui_main/NameLayer";

inline constexpr Path actitity_buy_back_num_csb = "ui_main/Activity/ActivityBuyBackNum";
inline constexpr Path actitity_node_10_csb = "ui_main/Activity/ActivityNode10";
inline constexpr Path actitity_node_11_csb = "ui_main/Activity/ActivityNode11";
inline constexpr Path actitity_node_12_csb = "ui_main/Activity/ActivityNode12";
inline constexpr Path actitity_node_13_csb = "ui_main/Activity/ActivityNode13";
inline constexpr Path actitity_node_14_csb = "ui_main/Activity/ActivityNode14";
inline constexpr Path actitity_node_15_csb = "ui_main/Activity/ActivityNode15";
inline constexpr Path actitity_node_1_csb = "ui_main/Activity/ActivityNode1";
inline constexpr Path actitity_node_2_csb = "ui_main/Activity/ActivityNode2";
inline constexpr Path actitity_node_31_csb = "ui_main/Activity/ActivityNode31";
inline constexpr Path actitity_node_4_csb = "ui_main/Activity/ActivityNode4";
inline constexpr Path actitity_node_5_csb = "ui_main/Activity/ActivityNode5";
inline constexpr Path actitity_node_6_csb = "ui_main/Activity/ActivityNode6";
inline constexpr Path actitity_node_7_csb = "ui_main/Activity/ActivityNode7";
inline constexpr Path actitity_node_8_csb = "ui_main/Activity/ActivityNode8";
inline constexpr Path actitity_node_buy_back_csb = "ui_main/Activity/ActivityNodeBuyBack";
inline constexpr Path actitity_node_daily_buff_csb = "ui_main/Activity/ActivityNodeDailyBuff";
inline constexpr Path actitity_node_firstpay_csb = "ui_main/Activity/ActivityNodeFirstpay";
inline constexpr Path actitity_node_luck_turntable_csb = "ui_main/Activity/ActivityNodeLuckTurntable";
inline constexpr Path actitity_node_multi_task_csb = "ui_main/Activity/ActivityNodeMultiTask";
inline constexpr Path actitity_node_pay_double_csb = "ui_main/Activity/ActivityNodePayDouble";
inline constexpr Path actitity_node_promotionvip_csb = "ui_main/Activity/ActivityNodePromotionvip";
inline constexpr Path actitity_node_recommend_csb = "ui_main/Activity/ActivityNodeRecommend";
inline constexpr Path actitity_node_redeem_csb = "ui_main/Activity/ActivityNodeRedeem";
inline constexpr Path actitity_node_revelry_csb = "ui_main/Activity/ActivityNodeRevelry";
inline constexpr Path actitity_node_revelry_score_csb = "ui_main/Activity/ActivityNodeRevelryScore";
inline constexpr Path actitity_node_single_pay_csb = "ui_main/Activity/ActivityNodeSinglePay";
inline constexpr Path actitity_node_zhouyu_csb = "ui_main/Activity/ActivityNodeZhouyu";
inline constexpr Path actitity_turntable_reward_csb = "ui_main/Activity/ActivityTurntableReward";
inline constexpr Path activity_7_rank_csb = "ui_main/Activity/Activity7Rank";
inline constexpr Path fortune_cat_layer = "ui_main/Activity/FortuneCatLayer";

inline constexpr Path amulet_detail_layer = "ui_main/Amulet/AmuletDetailLayer";
inline constexpr Path amulet_list_layer = "ui_main/Amulet/AmuletListLayer";
inline constexpr Path amulet_main_layer = "ui_main/Amulet/AmuletMainLayer";
inline constexpr Path amulet_node = "ui_main/Amulet/AmuletNode";
inline constexpr Path amulet_refinery_layer = "ui_main/Amulet/AmuletRefineryLayer";
inline constexpr Path amulet_swap_layer = "ui_main/Amulet/AmuletSwapLayer";
inline constexpr Path amulet_tip_layer = "ui_main/Amulet/AmuletTipLayer";
inline constexpr Path amulet_upgrade_layer = "ui_main/Amulet/AmuletUpgradeLayer";
inline constexpr Path show_zh_amulet = "ui_main/Amulet/ShowZhAmulet";

inline constexpr Path curreny_common_layer_csb = "ui_main/BuyResource/CurrencyCommonLayer";
inline constexpr Path gold_tree_continue_layer_csb = "ui_main/BuyResource/GoldTreeContinueLayer";
inline constexpr Path gold_tree_layer_csb = "ui_main/BuyResource/GoldTreeLayer";

inline constexpr Path challenge_layer_csb = "ui_main/Challenge/ChallengeLayer";

inline constexpr Path jubao_layer = "ui_main/Chat/JubaoLayer";
inline constexpr Path qipao_layer = "ui_main/Chat/QipaoLayer";

inline constexpr Path component_item_source = "ui_main/Common/ComponentItemSource";
inline constexpr Path team_upgrade_json_res = "ui_main/Common/TeamUpgrade";

inline constexpr Path infinite_level_view_csb = "ui_main/Endless/InfiniteLevelView";
inline constexpr Path unlimit_layer_json_res = "ui_main/Endless/UnlimitLayer";

inline constexpr Path entire_contribution_layer = "ui_main/EntireWar/EntireContributionLayer";
inline constexpr Path entire_level_layer = "ui_main/EntireWar/EntireLevelLayer";
inline constexpr Path entire_main_layer = "ui_main/EntireWar/EntireMainLayer";
inline constexpr Path entire_market_layer = "ui_main/EntireWar/EntireMarketLayer";
inline constexpr Path entire_palace_layer = "ui_main/EntireWar/EntirePalaceLayer";
inline constexpr Path entire_question_layer = "ui_main/EntireWar/EntireQuestionLayer";
inline constexpr Path entire_reward_layer = "ui_main/EntireWar/EntireRewardLayer";
inline constexpr Path entire_rule_layer = "ui_main/EntireWar/EntireRuleLayer";
inline constexpr Path entire_treasure_layer = "ui_main/EntireWar/EntireTreasureLayer";

inline constexpr Path integral_activity_layer = "ui_main/Festival/IntegralActivityLayer";
inline constexpr Path integral_reward_layer = "ui_main/Festival/IntegralRewardLayer";
inline constexpr Path merge_fight_layer = "ui_main/Festival/MergeFightLayer";
inline constexpr Path merge_gift_layer = "ui_main/Festival/MergeGiftLayer";
inline constexpr Path merge_go_layer = "ui_main/Festival/MergeGoLayer";
inline constexpr Path merge_main_layer = "ui_main/Festival/MergeMainLayer";
inline constexpr Path merge_pay_layer = "ui_main/Festival/MergePayLayer";
inline constexpr Path merge_reward_layer = "ui_main/Festival/MergeRewardLayer";
inline constexpr Path merge_swap_layer = "ui_main/Festival/MergeSwapLayer";
inline constexpr Path reuseActivity_limitItem_layer = "ui_main/Festival/ReuseActivityLimitItemLayer";
inline constexpr Path reuseActivity_loginItem_layer = "ui_main/Festival/ReuseActivityLoginItemLayer";
inline constexpr Path reuseActivity_main_layer = "ui_main/Festival/ReuseActivityMainLayer";
inline constexpr Path reuseActivity_rechargeLeftItem_layer = "ui_main/Festival/ReuseActivityRechargeLeftItemLayer";
inline constexpr Path reuseActivity_rechargeRightItem_layer = "ui_main/Festival/ReuseActivityRechargeRightItemLayer";
inline constexpr Path topic_poster_second = "ui_main/Festival/TopicPosterSecond";

inline constexpr Path fight_win_json_res = "ui_main/Fighting/FightWinLayer";

inline constexpr Path daily_pay_layer_csb = "ui_main/FirstPay/DailyPayLayer";
inline constexpr Path first_pay_layer_csb = "ui_main/FirstPay/FisrtPayLayer";

inline constexpr Path check_info_layer = "ui_main/Friends/CheckInfoLayer";
inline constexpr Path gift_list_layer = "ui_main/Friends/GiftListLayer";
inline constexpr Path give_by_item_layer = "ui_main/Friends/GiveByItemLayer";
inline constexpr Path play_particle = "ui_main/Friends/PlayParticle";

inline constexpr Path general_layer_json_csb = "ui_main/General/GeneralLayer";
inline constexpr Path score_reward_layer = "ui_main/General/ScoreRewardLayer";
inline constexpr Path soul_source_json_csb = "ui_main/General/SoulSourceLayer";
inline constexpr Path soul_source_json_res = "ui_main/General/SoulSource";
inline constexpr Path strengthen_layer = "ui_main/General/StrengthenLayer";

inline constexpr Path starup_animation_csb_res = "ui_main/GeneralStar/StarUpAnimationNode";
inline constexpr Path starup_animation_csb_res2 = "ui_main/GeneralStar/StarUpParticeAniNode";

inline constexpr Path gourd_linkage_Fightlayer = "ui_main/GourdLinkage/GourdLinkageFightlayer";
inline constexpr Path gourd_linkage_bossItemNode = "ui_main/GourdLinkage/GourdLinkageBossItem";
inline constexpr Path gourd_linkage_layer = "ui_main/GourdLinkage/GourdLinkageLayer";

inline constexpr Path guild_apply_list_layer = "ui_main/Guild/GuildApplyListLayer";
inline constexpr Path guild_apply_rule_layer = "ui_main/Guild/GuildApplyRuleLayer";
inline constexpr Path guild_boss_layer = "ui_main/Guild/GuildBossLayer";
inline constexpr Path guild_boss_rank_layer = "ui_main/Guild/GuildBossRankLayer";
inline constexpr Path guild_donate_layer = "ui_main/Guild/GuildDonateLayer";
inline constexpr Path guild_main_layer = "ui_main/Guild/GuildMainLayer";
inline constexpr Path guild_member_detail_layer = "ui_main/Guild/GuildMemberDetailLayer";
inline constexpr Path guild_member_layer = "ui_main/Guild/GuildMemberLayer";
inline constexpr Path guild_notice_layer = "ui_main/Guild/GuildNoticeLayer";
inline constexpr Path guild_recruit_layer = "ui_main/Guild/GuildRecruitLayer";
inline constexpr Path guild_send_wish_layer = "ui_main/Guild/GuildSendWishLayer";
inline constexpr Path guild_skill_layer = "ui_main/Guild/GuildSkillLayer";
inline constexpr Path guild_task_layer = "ui_main/Guild/GuildTaskLayer";
inline constexpr Path guild_wish_layer = "ui_main/Guild/GuildWishLayer";
inline constexpr Path noguild_layer = "ui_main/Guild/NoguildLayer";

inline constexpr Path gvg_challenge_layer = "ui_main/GuildWar/GvgChallengeLayer";
inline constexpr Path gvg_main_layer = "ui_main/GuildWar/GvgMainLayer";
inline constexpr Path gvg_rank_layer = "ui_main/GuildWar/GvgRankLayer";
inline constexpr Path gvg_rule_layer = "ui_main/GuildWar/GvgRuleLayer";
inline constexpr Path gvg_select_layer = "ui_main/GuildWar/GvgSelectLayer";

inline constexpr Path attribute_layer = "ui_main/HeroExtras/AttributeLayer";
inline constexpr Path character_layer = "ui_main/HeroExtras/CharacterLayer";
inline constexpr Path fashion_layer = "ui_main/HeroExtras/FashionLayer";
inline constexpr Path inheritSelect_layer = "ui_main/HeroExtras/InheritSelectLayer";
inline constexpr Path mystery_layer = "ui_main/HeroExtras/MysteryLayer";
inline constexpr Path tactics_recycle_layer = "ui_main/HeroExtras/TacticsRecycleLayer";
inline constexpr Path trainInherit_layer = "ui_main/HeroExtras/TrainInheritLayer";

inline constexpr Path Exc_Main_layer = "ui_main/Home/ExcMainLayer";
inline constexpr Path Exc_Sub_layer = "ui_main/Home/ExcSubLayer";
inline constexpr Path FurnitureWorkshop_layer = "ui_main/Home/FurnitureWorkshopLayer";
inline constexpr Path MyBooth_layer = "ui_main/Home/MyBoothLayer";
inline constexpr Path Rare_item_exchange_layer = "ui_main/Home/RareItemExchangeLayer";
inline constexpr Path VisitWelfare_layer = "ui_main/Home/VisitWelfareLayer";
inline constexpr Path home_explore_award_layer = "ui_main/Home/HomeExploreAwardLayer";
inline constexpr Path home_explore_layer = "ui_main/Home/HomeExploreLayer";
inline constexpr Path home_farm_combine_layer = "ui_main/Home/HomeFarmCombineLayer";
inline constexpr Path home_farm_furniture_layer = "ui_main/Home/HomeFarmFurnitureLayer";
inline constexpr Path home_farm_layer = "ui_main/Home/HomeFarmLayer";
inline constexpr Path home_farm_plant_layer = "ui_main/Home/HomeFarmPlantLayer";
inline constexpr Path home_guide_layer = "ui_main/Home/HomeGuideLayer";
inline constexpr Path home_heroselect_layer = "ui_main/Home/HomeHeroselectLayer";
inline constexpr Path home_log_layer = "ui_main/Home/HomeLogLayer";
inline constexpr Path home_main_layer = "ui_main/Home/HomeMainLayer";
inline constexpr Path home_rule_layer = "ui_main/Home/HomeRuleLayer";
inline constexpr Path qiwuOnline_layer = "ui_main/Home/QiwuOnlineLayer";

inline constexpr Path honor_attr_layer = "ui_main/Honor/HonorAttrLayer";
inline constexpr Path honor_layer = "ui_main/Honor/HonorLayer";

inline constexpr Path Leader_task_layer = "ui_main/LeaderBusy/LeaderTaskLayer";
inline constexpr Path leader_busy_layer = "ui_main/LeaderBusy/LeaderBusyLayer";
inline constexpr Path leader_official_reward = "ui_main/LeaderBusy/LeaderOfficialReward";
inline constexpr Path leader_rank_layer = "ui_main/LeaderBusy/LeaderRankLayer";
inline constexpr Path leader_rank_reward = "ui_main/LeaderBusy/LeaderRankReward";
inline constexpr Path leader_select_hero = "ui_main/LeaderBusy/LeaderSelectHero";
inline constexpr Path leader_shop_layer = "ui_main/LeaderBusy/LeaderShopLayer";

inline constexpr Path component_server_item = "ui_main/Login/ComponentServerItem";
inline constexpr Path login_layer_res = "ui_main/Login/LoginLayer";
inline constexpr Path select_lead_card_res = "ui_main/Login/SelectLeadCard";
inline constexpr Path select_server_layer_res = "ui_main/Login/SelectServerLayer";

inline constexpr Path luckMagicPot_layer = "ui_main/Lottery/LuckMagicPotLayer";
inline constexpr Path luckMagicReward_layer = "ui_main/Lottery/LuckMagicRewardLayer";
inline constexpr Path redbag_detail_layer = "ui_main/Lottery/RedbagDetailLayer";
inline constexpr Path redbag_list_layer = "ui_main/Lottery/RedbagListLayer";
inline constexpr Path redbag_rain_layer = "ui_main/Lottery/RedbagRainLayer";
inline constexpr Path time_treasure_layer = "ui_main/Lottery/TimeTreasureLayer";
inline constexpr Path treasure_preview_layer = "ui_main/Lottery/TreasurePreviewLayer";

inline constexpr Path mail_info_layer_csb = "ui_main/Mail/MailInfoLayer";
inline constexpr Path mail_item_node_csb = "ui_main/Mail/MailItemNode";
inline constexpr Path mail_layer_csb = "ui_main/Mail/MailLayer";

inline constexpr Path school_field_json_res = "ui_main/MainCity/SchoolField";

inline constexpr Path black_market_layer_json_csb = "ui_main/Market/BlackMarketLayer";
inline constexpr Path goto_black_market_layer_json_csb = "ui_main/Market/GotoBlackMarketLayer";
inline constexpr Path market_layer_json_csb = "ui_main/Market/MarketLayer";

inline constexpr Path jumpto_layer = "ui_main/Package/JumptoLayer";
inline constexpr Path package_send = "ui_main/Package/PackageSend";
inline constexpr Path tactics_optional_layer = "ui_main/Package/TacticsOptionalLayer";

inline constexpr Path custom_buy_layer = "ui_main/Pay/CustomBuyLayer";
inline constexpr Path limit_gift_layer = "ui_main/Pay/LimitGiftLayer";
inline constexpr Path month_card_layer = "ui_main/Pay/MonthCardLayer";
inline constexpr Path pay_everyday_layer = "ui_main/Pay/PayEverydayLayer";
inline constexpr Path pay_goods_layer_json_csb = "ui_main/Pay/PayGoodsLayer";
inline constexpr Path pay_layer_json_csb = "ui_main/Pay/PayLayer";
inline constexpr Path pay_vip_service_csb = "ui_main/Pay/PayVipService";
inline constexpr Path silk_bag_layer = "ui_main/Pay/SilkBagLayer";

inline constexpr Path pet_choose_layer = "ui_main/Pet/PetChooseLayer";
inline constexpr Path pet_equip_layer = "ui_main/Pet/PetEquipLayer";
inline constexpr Path pet_gain_layer = "ui_main/Pet/PetGainLayer";
inline constexpr Path pet_list_layer = "ui_main/Pet/PetListLayer";
inline constexpr Path pet_main_layer = "ui_main/Pet/PetMainLayer";
inline constexpr Path pet_message_layer = "ui_main/Pet/PetMessageLayer";
inline constexpr Path pet_recycle_layer = "ui_main/Pet/PetRecycleLayer";
inline constexpr Path pet_rename_layer = "ui_main/Pet/PetRenameLayer";

inline constexpr Path playerinfo_icon_change_csb = "ui_main/PlayerInfo/PlayerInfoIconChangeLayer";
inline constexpr Path playerinfo_kuang_change_csb = "ui_main/PlayerInfo/PlayerInfoKuangChangeLayer";
inline constexpr Path playerinfo_kuang_item_node = "ui_main/PlayerInfo/PlayerInfoKuangItemNode";
inline constexpr Path playerinfo_layer_csb = "ui_main/PlayerInfo/PlayerInfoLayer";
inline constexpr Path playerinfo_rename_csb = "ui_main/PlayerInfo/PlayerInfoRenameLayer";
inline constexpr Path service_layer = "ui_main/PlayerInfo/ServiceLayer";

inline constexpr Path battle_record_layer = "ui_main/Pvp/BattleRecordLayer";
inline constexpr Path history_max_sroce_csb = "ui_main/Pvp/HistoryMaxScore";
inline constexpr Path history_score_up_layer = "ui_main/Pvp/HistoryScoreUpLayer";
inline constexpr Path log_record_layer = "ui_main/Pvp/LogRecordLayer";

inline constexpr Path baozangshouwei_layer = "ui_main/QiYu/BaozangshouweiLayer";
inline constexpr Path hongyundangtou_layer = "ui_main/QiYu/HongyundangtouLayer";
inline constexpr Path jiaoyisuo_layer = "ui_main/QiYu/JiaoyisuoLayer";
inline constexpr Path jingjieganwu_layer = "ui_main/QiYu/JingjieganwuLayer";
inline constexpr Path lanlumaozei_layer = "ui_main/QiYu/LanlumaozeiLayer";
inline constexpr Path mibaoku_layer = "ui_main/QiYu/MibaokuLayer";
inline constexpr Path military_layer = "ui_main/QiYu/MilitaryLayer";
inline constexpr Path mingyun_layer = "ui_main/QiYu/MingyunLayer";
inline constexpr Path qianzhetiaozhan_layer = "ui_main/QiYu/QianzhetiaozhanLayer";
inline constexpr Path qiyu_guide_layer = "ui_main/QiYu/QiyuGuideLayer";
inline constexpr Path qiyu_main_layer = "ui_main/QiYu/QiyuMainLayer";
inline constexpr Path ronglianlu_layer = "ui_main/QiYu/RonglianluLayer";
inline constexpr Path sfkszhimi_layer = "ui_main/QiYu/SfkszhimiLayer";
inline constexpr Path shenmimubei_layer = "ui_main/QiYu/ShenmimubeiLayer";
inline constexpr Path zhanzhengtuteng_layer = "ui_main/QiYu/ZhanzhengtutengLayer";
inline constexpr Path zhiyuzhiquan_layer = "ui_main/QiYu/ZhiyuzhiquanLayer";
inline constexpr Path zhongjibaozang_layer = "ui_main/QiYu/ZhongjibaozangLayer";

inline constexpr Path rank_pick_award_layer = "ui_main/RankPick/RankPickAwardLayer";
inline constexpr Path rank_pick_layer = "ui_main/RankPick/RankPickLayer";
inline constexpr Path rank_pick_shop_layer = "ui_main/RankPick/RankPickShopLayer";

inline constexpr Path new_rank_layer = "ui_main/Ranking/NewRankLayer";

inline constexpr Path signin_layer_json_res = "ui_main/SignIn/SigninLayer";
inline constexpr Path signin_tip_json_res = "ui_main/SignIn/SigninTip";

inline constexpr Path battle_ready_json_res = "ui_main/Stage/BattleReady";
inline constexpr Path component_sweep_item = "ui_main/Stage/ComponentSweepItem";
inline constexpr Path sweep_layer_json_res = "ui_main/Stage/SweepLayer";

inline constexpr Path gain_hero_json_res = "ui_main/SummonLayer/ZHGainHeroLayer";
inline constexpr Path gain_prop_json_res = "ui_main/SummonLayer/ZHGainPropLayer";

inline constexpr Path task_layer_json_res = "ui_main/Task/TaskLayer";

inline constexpr Path enter_password_layer = "ui_main/TeamWar/EnterPasswordLayer";
inline constexpr Path friendship_precious_layer = "ui_main/TeamWar/FriendshipPreciousLayer";
inline constexpr Path open_reward_card_layer = "ui_main/TeamWar/OpenRewardCardLayer";
inline constexpr Path set_password_layer = "ui_main/TeamWar/SetPasswordLayer";
inline constexpr Path team_select_hero_layer = "ui_main/TeamWar/TeamSelectHeroLayer";
inline constexpr Path team_war_adjust_layer = "ui_main/TeamWar/TeamWarAdjustLayer";
inline constexpr Path team_war_layer = "ui_main/TeamWar/TeamWarLayer";
inline constexpr Path team_war_ready_layer = "ui_main/TeamWar/TeamWarReadyLayer";
inline constexpr Path team_war_request_layer = "ui_main/TeamWar/TeamWarRequestLayer";
inline constexpr Path team_war_select_level_layer = "ui_main/TeamWar/TeamWarSelectLevelLayer";

inline constexpr Path quick_dialog_json_res = "ui_main/Tip/QuickDialog";
inline constexpr Path shop_dialog_json_res = "ui_main/Tip/ShopDialog";
inline constexpr Path task_award_json_res = "ui_main/Tip/TaskAward";
inline constexpr Path tip_dialog_checkbox_json_res = "ui_main/Tip/TipDialogCheckBox";
inline constexpr Path tip_dialog_json_res = "ui_main/Tip/TipDialog";

inline constexpr Path upgrade_levelup_csb = "ui_main/UpgradeLevelUp/UpgradeLevelUp";

inline constexpr Path wushen_layer_csb = "ui_main/WuShen/WuShenLayer";
inline constexpr Path wushen_unlock_layer_csb = "ui_main/WuShen/WuShenUnlockLayer";

}  // namespace common::res
