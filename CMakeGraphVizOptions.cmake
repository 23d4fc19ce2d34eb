# For `cmake --graphviz=FILE`: the game's own folder targets only, in one picture, every arrow
# pointing at a layer below (tests, benchmarks, tools and outside libraries left out).
set(GRAPHVIZ_GRAPH_NAME "trelm")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_tests$" "_bench$" "^model_dump$" "^store_crash_helper$" "^trelm_platform$" "::")
