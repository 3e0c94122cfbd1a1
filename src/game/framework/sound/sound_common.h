/*
 * Holds compile-time string constants only, so that callers name a sound by its field and a
 * mistyped field fails to compile instead of asking for an id that does not exist. A field goes as
 * it is to the AudioManager calls, which take a string_view, so the text and not the pointer
 * identifies the sound. Nothing here loads, checks or plays anything. The array at the end of the
 * struct gathers the same constants into one list that a loop can walk.
 */
#pragma once
// The sound ids the board, the in-game interface and the older popups play, by name. Fields
// left empty name sounds that nothing plays; the audio content decides which id is music or loops.

namespace game {

// To add a sound, declare its field above kAll and list it there too: nothing ties the two
// together, so a field left out of the array still compiles and is merely skipped by a loop over
// it. The array can name only fields declared before it, and its length follows from its entries.
// It holds the texts without the field names, so an id that fails a check has to be traced back by
// its text or position. The members are implicitly inline and need no definition in a source file.
struct SoundCommon {
    // The bgm_ prefix is only part of the text: nothing here reads it, so changing the prefix does
    // not by itself move a sound to another category.
    static constexpr const char* INGAME_BGM = "bgm_ingame";
    // Begins with the whole of INGAME_BGM's id, as INGAME_FAIL_POPUP does, so ids have to be
    // compared in full and not by prefix.
    static constexpr const char* INGAME_BGM_TREASURE = "bgm_ingame_treasure_map";
    static constexpr const char* INGAME_OUTFOMOVE = "sfx_ingame_out_of_moves";
    static constexpr const char* INGAME_CLEAR_POPUP = "";
    // A popup sound with a bgm_ id. FAIL_ANIMATION is a separate sfx_ id, so the two have to be
    // played and stopped each by its own id.
    static constexpr const char* INGAME_FAIL_POPUP = "bgm_ingame_popup_fail";
    static constexpr const char* INGAME_START_POPUP = "";
    static constexpr const char* LOBBY_BGM = "";
    static constexpr const char* LOBBY_BGM_2 = "";
    static constexpr const char* LOBBY_BGM_TREASURE = "";
    // The block ids use short codes where the fields use words: 2x2 for FLY, L for ROCKET, T for
    // TNT, Y for TURTLE and W for WILD. Search the content by the code, not by the field's word.
    static constexpr const char* FLY_CREATIVE = "sfx_ingame_block_2x2_active";
    static constexpr const char* FLY_SHOOT = "sfx_ingame_block_2x2_shoot";
    static constexpr const char* FLYXROCKET_ACTION = "";
    static constexpr const char* FLYXTNT_ACTION = "";
    static constexpr const char* FLYXTURTLE_ACTION = "";
    // Uses the creation_common id and not one with the L code of ROCKET_ACTION and ROCKET_SHOOT,
    // so a search for block_L misses it.
    static constexpr const char* ROCKET_CREATIVE = "sfx_ingame_block_creation_common";
    static constexpr const char* BLOCK_DROP = "sfx_ingame_block_drop";
    static constexpr const char* ROCKET_ACTION = "sfx_ingame_block_L_active";
    static constexpr const char* ROCKET_SHOOT = "sfx_ingame_block_L_shoot";
    // Pair ids join two codes with an x, and their order can differ from the field's: TNT (T) with
    // ROCKET (L) gives LxT here, not TxL. Copy such an id from the content rather than building it
    // from the field name.
    static constexpr const char* TNTXROCKET_ACTION = "sfx_ingame_block_LxT_merge";
    static constexpr const char* TNTXROCKET_SHOOT = "sfx_ingame_block_LxT_shoot";
    static constexpr const char* TURTLEXROCKET_ACTION = "sfx_ingame_block_LxY_merge_action";
    static constexpr const char* DESTROY_BLOCK = "sfx_ingame_block_match_pop";
    static constexpr const char* MISS_MATCH = "sfx_ingame_block_mismatch";
    // The wick has an id of its own, apart from the bomb's in TNT_BOMB, so each has to be asked
    // for by itself.
    static constexpr const char* TNT_ACTION = "sfx_ingame_block_T_active_wick";
    static constexpr const char* TNT_BOMB = "sfx_ingame_block_T_bomb";
    static constexpr const char* TNTXTNT_BOMB = "";
    static constexpr const char* TNTXTNT_ACTION = "sfx_ingame_block_TxT_merge_action";
    static constexpr const char* TNTXTURTLE_ACTION = "sfx_ingame_block_TxY_merge_action";
    static constexpr const char* TNTXTURTLE_SHOOT = "";
    static constexpr const char* WILD_DISAPPEAR = "sfx_ingame_block_W_disappear";
    // The _loop ending does not make the sound repeat. If the content loops it, it goes on until
    // it is stopped, so the code that plays it has to pass the same id to StopEffect or call
    // StopAll when the effect ends.
    static constexpr const char* WILD_RAISER = "sfx_ingame_block_W_lazer_loop";
    static constexpr const char* WILD_WILD_ACTION = "sfx_ingame_block_WxW_action";
    static constexpr const char* TURTLE_ACTION = "sfx_ingame_block_Y_active";
    static constexpr const char* TURTLE_SHOOT = "sfx_ingame_block_Y_shoot";
    static constexpr const char* TURTLEXTURTLE_ACTION = "sfx_ingame_block_YxY_merge_action";
    static constexpr const char* TURTLEXTURTLE_SHOOT = "";
    static constexpr const char* INGAME_ITEM_DART = "sfx_ingame_item_cross_dart";
    static constexpr const char* INGAME_ITEM_NETGUN = "sfx_ingame_item_netgun";
    static constexpr const char* INGAME_ITEM_PUNCH = "sfx_ingame_item_punch_gun";
    static constexpr const char* INGAME_ITEM_SCISSORS = "sfx_ingame_item_scissors";
    // One item with two ids, pick_up here and put_down in the next field, so both ends of the
    // action need their own call.
    static constexpr const char* INGAME_ITEM_SHOVEL_UP = "sfx_ingame_item_shovel_pick_up";
    static constexpr const char* INGAME_ITEM_SHOVEL_DOWN = "sfx_ingame_item_shovel_put_down";
    static constexpr const char* FINALE_MOVE_COUNT = "";
    // This id ends in collect_ui_in, yet it belongs to this field and not to COLLECT_UI_IN, which
    // is a separate constant further down.
    static constexpr const char* COLLECT_UI = "sfx_ingame_ob_collect_ui_in";
    // JACK_IDLE's id begins with this whole text, so a plain search and replace would change both;
    // match the closing quote as well.
    static constexpr const char* JACK_INTHE_BOX = "sfx_ingame_ob_jack_in_the_box";
    static constexpr const char* LEGO_BLOCK = "sfx_ingame_ob_lego_block";
    static constexpr const char* POCKET_BLOCK = "sfx_ingame_ob_pocketball_collect";
    static constexpr const char* SAND_TILE = "";
    static constexpr const char* START_BOOSTER = "sfx_ingame_item_start_booster";
    static constexpr const char* TOP_COLLECT = "sfx_ingame_ob_top_collect";
    static constexpr const char* TOP_INTRO = "sfx_ingame_ob_top_intro";
    // Split into intro, bounce and finish, so that the bounce can be repeated any number of times
    // between the other two.
    static constexpr const char* POGO_START = "sfx_ingame_ob_pogostick_intro";
    static constexpr const char* POGO_BOUNCE = "sfx_ingame_ob_pogostick_bounce";
    static constexpr const char* POGO_FINISH = "sfx_ingame_ob_pogostick_finish";
    static constexpr const char* COMBO3 = "";
    static constexpr const char* COMBO5 = "";
    static constexpr const char* COMBO7 = "";
    static constexpr const char* COMBO9 = "";
    static constexpr const char* SHUFFLE_TIME = "sfx_ingame_text_shuffle_time";
    static constexpr const char* LEVEL_CLEAR = "sfx_ingame_text_level_clear";
    // UIClickSound takes its default from DefineValues::SFX_Click and not from this field, so a
    // change here does not reach the click it plays.
    static constexpr const char* BUTTON_CLICK = "sfx_ui_button_click";
    static constexpr const char* BUTTON_CLOSE_CLICK = "";
    static constexpr const char* POPUP_CLOSE = "";
    static constexpr const char* POPUP_OPEN = "";
    static constexpr const char* TUTORIAL = "sfx_ui_tutorial_popup";
    static constexpr const char* FAIL_ANIMATION = "sfx_ingame_popup_fail_anim";
    // Comparing strings tells capitals apart, so the capital P is part of the id and has to match
    // the content's spelling.
    static constexpr const char* FINALE_PLUMTIDE = "sfx_ingame_finale_Plumtide";
    static constexpr const char* NEW_ITEM = "";
    static constexpr const char* GET_BRONZE = "";
    static constexpr const char* GET_SILVER = "";
    static constexpr const char* GET_GOLD = "";
    static constexpr const char* Icon_Move = "";
    static constexpr const char* Icon_Move_Crystal = "";
    static constexpr const char* BLOCK_COLLECT = "sfx_ingame_block_collect";
    // The id speaks of a rope, which the field's name does not show, so search for both when
    // tracing where the sound is used.
    static constexpr const char* DESTROY_TICK = "sfx_ingame_ob_rope";
    static constexpr const char* GOAL_COMPLETE = "sfx_ingame_ui_goal_complete";
    static constexpr const char* JACK_IDLE = "sfx_ingame_ob_jack_in_the_box_idle";
    static constexpr const char* TITLE_MOVE = "";
    static constexpr const char* COLLECT_UI_IN = "";
    // The first slime id has no number and the others end in _2 and _3. Code that picks one by
    // number has to choose among the fields: appending _1 would give an id that this table does
    // not hold.
    static constexpr const char* SLIME_DELETE = "sfx_ingame_ob_slime";
    static constexpr const char* SLIME_DELETE_2 = "sfx_ingame_ob_slime_2";
    static constexpr const char* SLIME_DELETE_3 = "sfx_ingame_ob_slime_3";
    // Unlike the first slime id, this one does end in _1, and the table has no _2 beside it.
    static constexpr const char* COLOR_TILE_DELETE = "sfx_ingame_ob_color_tile_1";
    static constexpr const char* MAP_MOVE = "";
    static constexpr const char* GET_MEDAL = "";
    static constexpr const char* GET_QUEST_PRESENT = "";
    static constexpr const char* OPEN_QUEST_PRESENT = "";
    static constexpr const char* DIAPPEAR_BUNNY = "";
    static constexpr const char* SHOW_BUNNY = "";
    static constexpr const char* JUMP_BUNNY = "";
    static constexpr const char* BUNNY_QUEST = "";
    static constexpr const char* GET_COIN_UI = "";
    // Lies under sfx_lobby_, so a filter that lets through only the sfx_ingame_ and sfx_ui_ ids
    // would miss it.
    static constexpr const char* GET_LIFE_UI = "sfx_lobby_get_life_ui_in";
    static constexpr const char* GET_MEDAL_UI = "";
    static constexpr const char* QUEST_GET_REWARD = "";
    static constexpr const char* LEAGUE_PROMOTION = "";
    static constexpr const char* LEAGUE_DEMOTION = "";
    static constexpr const char* LEAGUE_STAY = "";
    static constexpr const char* RANDOM_BOX = "sfx_ingame_ob_random_box";
    // Points to the shield_break id; the field's own word does not occur in it.
    static constexpr const char* CUSHION_BLOCK = "sfx_ingame_ob_shield_break";
    static constexpr const char* GOLD_TROPHY_CLEAR = "";
    static constexpr const char* SILVER_TROPHY_CLEAR = "";
    static constexpr const char* BRONZE_TROPHY_CLEAR = "";
    static constexpr const char* INGAME_GET_MEDAL = "";
    static constexpr const char* CRYSTAL_TROPHY_CLEAR = "";
    static constexpr const char* INGAME_CRYSTAL_MODE_START = "";
    static constexpr const char* BUBBLE_POP = "sfx_ingame_ob_bubble_pop";
    static constexpr const char* TR_GOLD = "";
    static constexpr const char* TR_SLIVER = "";
    static constexpr const char* TR_OPEN = "";
    static constexpr const char* TR_LEVELBALL = "";
    static constexpr const char* TR_CLEARCHECK = "";
    static constexpr const char* FENCE_DESTOY = "sfx_ingame_ob_fence_break";
    static constexpr const char* DAILY_MISSION_CLEAR_CHECK = "";
    static constexpr const char* DAILY_MISSION_SLIDE = "";
    static constexpr const char* TAMSEL_CLOSET_OPEN = "";
    static constexpr const char* TOY_FIND_POPPUP = "";
    static constexpr const char* JANDI_BUNNY_IN = "sfx_ingame_bunny_in";
    static constexpr const char* JANDI_BUNNY_OUT = "sfx_ingame_bunny_out";
    static constexpr const char* JANDI_BUNNY_RUSTLE = "sfx_ingame_bunny_rustle";
    static constexpr const char* JANDI_BUNNY_POP = "sfx_ingame_bunny_pop";
    static constexpr const char* ONE_CLEAR_HAT_ON = "";
    static constexpr const char* ONE_CLEAR_HAT_OFF = "";
    static constexpr const char* ONE_CLEAR_STEP_UP = "";
    static constexpr const char* ONE_CELAR_LEVEL_BALL = "";
    // Here _1 and _2 stand for two different events, generate and pop, not for variants of one
    // sound as with the slime ids, so they must not be swapped or picked at random.
    static constexpr const char* BUBBLE_FISH_GENERATE = "sfx_ingame_ob_bubble_generator_fish_1";
    static constexpr const char* BUBBLE_FISH_POP = "sfx_ingame_ob_bubble_generator_fish_2";
    static constexpr const char* QUEST_CLAIM_BAR = "";
    static constexpr const char* MISSION_REWARD_BOX_OPEN = "";
    static constexpr const char* GACHA_MACHINE = "";
    static constexpr const char* GACHA_BALL_OPEN = "";
    static constexpr const char* WELCOMEBACK_COMPLETE = "";
    static constexpr const char* WELCOMEBACK_BOX_OPEN = "";
    static constexpr const char* CHAMP_LEAGUE_CROWN_APPEAR = "";
    static constexpr const char* CHAMP_LEAGUE_CROWN_COLLECT = "";
    static constexpr const char* CHAMP_LEAGUE_CROWN_GET_1 = "";
    static constexpr const char* CHAMP_LEAGUE_CROWN_GET_2 = "";

    // Every field in declaration order, for checks against the audio content.
    static constexpr const char* const kAll[] = {
        INGAME_BGM,
        INGAME_BGM_TREASURE,
        INGAME_OUTFOMOVE,
        INGAME_CLEAR_POPUP,
        INGAME_FAIL_POPUP,
        INGAME_START_POPUP,
        LOBBY_BGM,
        LOBBY_BGM_2,
        LOBBY_BGM_TREASURE,
        FLY_CREATIVE,
        FLY_SHOOT,
        FLYXROCKET_ACTION,
        FLYXTNT_ACTION,
        FLYXTURTLE_ACTION,
        ROCKET_CREATIVE,
        BLOCK_DROP,
        ROCKET_ACTION,
        ROCKET_SHOOT,
        TNTXROCKET_ACTION,
        TNTXROCKET_SHOOT,
        TURTLEXROCKET_ACTION,
        DESTROY_BLOCK,
        MISS_MATCH,
        TNT_ACTION,
        TNT_BOMB,
        TNTXTNT_BOMB,
        TNTXTNT_ACTION,
        TNTXTURTLE_ACTION,
        TNTXTURTLE_SHOOT,
        WILD_DISAPPEAR,
        WILD_RAISER,
        WILD_WILD_ACTION,
        TURTLE_ACTION,
        TURTLE_SHOOT,
        TURTLEXTURTLE_ACTION,
        TURTLEXTURTLE_SHOOT,
        INGAME_ITEM_DART,
        INGAME_ITEM_NETGUN,
        INGAME_ITEM_PUNCH,
        INGAME_ITEM_SCISSORS,
        INGAME_ITEM_SHOVEL_UP,
        INGAME_ITEM_SHOVEL_DOWN,
        FINALE_MOVE_COUNT,
        COLLECT_UI,
        JACK_INTHE_BOX,
        LEGO_BLOCK,
        POCKET_BLOCK,
        SAND_TILE,
        START_BOOSTER,
        TOP_COLLECT,
        TOP_INTRO,
        POGO_START,
        POGO_BOUNCE,
        POGO_FINISH,
        COMBO3,
        COMBO5,
        COMBO7,
        COMBO9,
        SHUFFLE_TIME,
        LEVEL_CLEAR,
        BUTTON_CLICK,
        BUTTON_CLOSE_CLICK,
        POPUP_CLOSE,
        POPUP_OPEN,
        TUTORIAL,
        FAIL_ANIMATION,
        FINALE_PLUMTIDE,
        NEW_ITEM,
        GET_BRONZE,
        GET_SILVER,
        GET_GOLD,
        Icon_Move,
        Icon_Move_Crystal,
        BLOCK_COLLECT,
        DESTROY_TICK,
        GOAL_COMPLETE,
        JACK_IDLE,
        TITLE_MOVE,
        COLLECT_UI_IN,
        SLIME_DELETE,
        SLIME_DELETE_2,
        SLIME_DELETE_3,
        COLOR_TILE_DELETE,
        MAP_MOVE,
        GET_MEDAL,
        GET_QUEST_PRESENT,
        OPEN_QUEST_PRESENT,
        DIAPPEAR_BUNNY,
        SHOW_BUNNY,
        JUMP_BUNNY,
        BUNNY_QUEST,
        GET_COIN_UI,
        GET_LIFE_UI,
        GET_MEDAL_UI,
        QUEST_GET_REWARD,
        LEAGUE_PROMOTION,
        LEAGUE_DEMOTION,
        LEAGUE_STAY,
        RANDOM_BOX,
        CUSHION_BLOCK,
        GOLD_TROPHY_CLEAR,
        SILVER_TROPHY_CLEAR,
        BRONZE_TROPHY_CLEAR,
        INGAME_GET_MEDAL,
        CRYSTAL_TROPHY_CLEAR,
        INGAME_CRYSTAL_MODE_START,
        BUBBLE_POP,
        TR_GOLD,
        TR_SLIVER,
        TR_OPEN,
        TR_LEVELBALL,
        TR_CLEARCHECK,
        FENCE_DESTOY,
        DAILY_MISSION_CLEAR_CHECK,
        DAILY_MISSION_SLIDE,
        TAMSEL_CLOSET_OPEN,
        TOY_FIND_POPPUP,
        JANDI_BUNNY_IN,
        JANDI_BUNNY_OUT,
        JANDI_BUNNY_RUSTLE,
        JANDI_BUNNY_POP,
        ONE_CLEAR_HAT_ON,
        ONE_CLEAR_HAT_OFF,
        ONE_CLEAR_STEP_UP,
        ONE_CELAR_LEVEL_BALL,
        BUBBLE_FISH_GENERATE,
        BUBBLE_FISH_POP,
        QUEST_CLAIM_BAR,
        MISSION_REWARD_BOX_OPEN,
        GACHA_MACHINE,
        GACHA_BALL_OPEN,
        WELCOMEBACK_COMPLETE,
        WELCOMEBACK_BOX_OPEN,
        CHAMP_LEAGUE_CROWN_APPEAR,
        CHAMP_LEAGUE_CROWN_COLLECT,
        CHAMP_LEAGUE_CROWN_GET_1,
        CHAMP_LEAGUE_CROWN_GET_2,
    };
};

} // namespace game
