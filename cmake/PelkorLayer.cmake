# pelkor_add_layer(NAME DEPENDENCY...) makes the library pelkor_NAME of one code folder from its
# sources (main.cpp excepted), linking the layers below it. A folder that has no sources yet
# gives an interface library, so the layers above can already name it.
function(pelkor_add_layer name)
	file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
	list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
	file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
	if(sources)
		add_library(pelkor_${name} STATIC ${sources} ${headers})
		set(scope PUBLIC)
	else()
		add_library(pelkor_${name} INTERFACE)
		set(scope INTERFACE)
	endif()
	target_include_directories(pelkor_${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR})
	target_link_libraries(pelkor_${name} ${scope} ${ARGN})
endfunction()
